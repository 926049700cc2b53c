// Receives releases on its object from the object's MouseUpView.
#pragma once
#include "engine/core/math.hpp"

namespace Core {

class MouseUpView;

class IMouseUpController {
public:
    virtual ~IMouseUpController() = default;

    // `pointer` is the screen position in pixels; `tapper` is the view that was triggered.
    virtual void OnMouseUp(engine::Vec2 pointer, MouseUpView* tapper) = 0;
};

}  // namespace Core
