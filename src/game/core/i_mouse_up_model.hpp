// A model that takes releases on its object, like IMouseUpController.
#pragma once
#include "engine/core/math.hpp"

namespace Core {

class MouseUpView;

class IMouseUpModel {
public:
    virtual ~IMouseUpModel() = default;

    virtual void OnMouseUp(engine::Vec2 pointer, MouseUpView* tapper) = 0;
};

}  // namespace Core
