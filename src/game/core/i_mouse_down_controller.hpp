// Receives presses on its object from the object's MouseDownView.
#pragma once
#include "engine/core/math.hpp"

namespace Core {

class IMouseDownController {
public:
    virtual ~IMouseDownController() = default;

    // `pointer` is the screen position in pixels.
    virtual void OnMouseDown(engine::Vec2 pointer) = 0;
};

}  // namespace Core
