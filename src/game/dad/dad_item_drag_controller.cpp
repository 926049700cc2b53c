#include "game/dad/dad_item_drag_controller.hpp"

#include "engine/input/input.hpp"
#include "game/config/config_model.hpp"
#include "game/dad/dad_item_controller.hpp"
#include "game/dad/dad_model.hpp"

namespace Dad {

void DadItemDragController::OnMouseDown(engine::Vec2 pointer) {
    if (!_gate.CanInteract()) return;
    _isTap = true;
    _press = engine::Input::Current().PressCount();
    _tapStart = pointer;
}

bool DadItemDragController::PressedHere() const { return _press && *_press == engine::Input::Current().PressCount(); }

bool DadItemDragController::OwnsDrag() {
    // Another drag (a part taken from the panel) settles ours; from then on the pointer is not ours to pass on.
    if (_isOnDrag && _dad.DragItem() != &_part) _isOnDrag = false;
    return _isOnDrag;
}

void DadItemDragController::OnMouseDrag(engine::Vec2 pointer) {
    if (_gate.CanInteract() && OwnsDrag()) _dad.Drag(pointer);
}

void DadItemDragController::OnMouseUp(engine::Vec2 pointer, Core::MouseUpView*) {
    _isTap = false;
    // A release always settles the drag; over a panel or a dialog the model cancels it.
    if (!OwnsDrag()) return;
    _isOnDrag = false;
    _dad.EndDrag(pointer);
}

void DadItemDragController::Tick() {
    const engine::Input& in = engine::Input::Current();
    Update(in.MousePosition(), in.GetMouseButton());
}

void DadItemDragController::Update(engine::Vec2 pointer, bool held) {
    if (!_isTap || OwnsDrag()) return;
    // A press whose release landed elsewhere is over; moving the pointer later must not pick the part up.
    if (!held) {
        _isTap = false;
        return;
    }
    const engine::Vec2 d = pointer - _tapStart;
    if (d.x * d.x + d.y * d.y < Config::ConfigModel::Manufacture::DragDiffSqr) return;
    if (_part.IsDead()) return;
    _isOnDrag = true;
    _dad.BeginDrag(_part, pointer);
}

}  // namespace Dad
