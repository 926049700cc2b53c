/*
 * Reads the pointer once per event and hands that position to the registered controllers in list
 * order.
 */
#include "game/core/mouse_action_views.hpp"

namespace Core {

void MouseDownView::TriggerMouseAction() {
    engine::Vec2 p = Pointer();
    auto controllers = _controllers;
    for (auto* c : controllers) c->OnMouseDown(p);
}

void MouseUpView::TriggerMouseAction() {
    engine::Vec2 p = Pointer();
    // Iterating a copy lets a handler call AddController without invalidating this loop.
    auto controllers = _controllers;
    for (auto* c : controllers) c->OnMouseUp(p, this);
}

void MouseDragView::Tick(float) {
    if (!_dragging) return;
    auto& in = engine::Input::Current();
    // Release ends the drag without a last OnMouseDrag call.
    if (!in.GetMouseButton()) {
        _dragging = false;
        return;
    }
    engine::Vec2 p = in.MousePosition();
    auto controllers = _controllers;
    for (auto* c : controllers) c->OnMouseDrag(p);
}

}  // namespace Core
