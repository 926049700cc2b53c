// A model that takes the drag on its object, like IMouseDragController.
#pragma once
#include "engine/core/math.hpp"

namespace Core {

class IMouseDragModel {
public:
    virtual ~IMouseDragModel() = default;

    virtual void OnMouseDrag(engine::Vec2 pointer) = 0;
};

}  // namespace Core
