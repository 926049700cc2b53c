/*
 * Shows and hides a dialog through its object's active state, restores a recorded local position
 * and turns an object by speed times elapsed time.
 */
#include "game/core/small_views.hpp"

namespace Core {

void Dialog::Show(bool force) {
    if (_isVisible && !force) return;
    Owner().SetActive(true);
    _isVisible = true;
    OnShow();
}

void Dialog::Hide(bool force) {
    if (!_isVisible && !force) return;
    Owner().SetActive(false);
    _isVisible = false;
    OnHide();
}

void Dialog::OnStart() {
    // Forced, because the flag already reads false and a plain Hide would return early.
    if (!_isVisibleByDefault && !_isVisible) Hide(true);
}

void HoldLocalPositionView::OnAwake() { _holdPosition = GetTransform().LocalPosition(); }

void HoldLocalPositionView::Tick(float) { GetTransform().SetLocalPosition(_holdPosition); }

void StaticRotatorView::Tick(float dt) { GetTransform().SetLocalAngle(GetTransform().LocalAngle() + _speed * dt); }

}  // namespace Core
