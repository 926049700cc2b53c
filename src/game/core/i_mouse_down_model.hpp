// A model that takes presses on its object, like IMouseDownController.
#pragma once
#include "engine/core/math.hpp"

namespace Core {

class IMouseDownModel {
public:
    virtual ~IMouseDownModel() = default;

    virtual void OnMouseDown(engine::Vec2 pointer) = 0;
};

}  // namespace Core
