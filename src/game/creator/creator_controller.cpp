/*
 * Tracks whether a creator is shown and whether a sketch is under way, raising the matching signal
 * at each change.
 */
#include "game/creator/creator_controller.hpp"

namespace Creator {

CreatorController::~CreatorController() = default;

void CreatorController::Show() {
    if (_isVisible) return;
    // The source may be empty, and its list may hold nulls or this creator itself.
    if (_creators)
        for (ICreatorController* other : _creators())
            if (other && other != this && other->IsVisible()) other->Hide();
    OnShow();
    _isVisible = true;
}

void CreatorController::Hide() {
    if (!_isVisible) return;
    OnHide();
    _isVisible = false;
}

void CreatorController::Switch() {
    if (!_isVisible) {
        Show();
        return;
    }
    OnHide();
    _isVisible = false;
}

bool CreatorController::Drag(const CreatorSketchPointModel& point) {
    if (!_isDrag) StartDrag(point);
    OnDrag(point);
    return true;
}

bool CreatorController::StartDrag(const CreatorSketchPointModel& point) {
    // Set before the signal, so a listener that calls Drag from OnStartDrag doesn't start the
    // sketch again.
    _isDrag = true;
    OnStartDrag(point);
    return true;
}

bool CreatorController::EndDrag() {
    _isDrag = false;
    OnEndDrag();
    return true;
}

}  // namespace Creator
