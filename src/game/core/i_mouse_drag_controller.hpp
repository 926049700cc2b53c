// Receives the drag of the pointer that pressed its object.
#pragma once
#include "engine/core/math.hpp"

namespace Core {

class IMouseDragController {
public:
    virtual ~IMouseDragController() = default;

    // Every frame while the pointer that pressed the object is held; screen position in pixels.
    virtual void OnMouseDrag(engine::Vec2 pointer) = 0;
};

}  // namespace Core
