/*
 * Treats the pointer as over the UI when either a reporting element has set the flag or the live
 * hit test says so.
 */
#include "game/ui/ui_observer.hpp"

#include "engine/ui/ui.hpp"

namespace Ui {

bool UiObserver::IsPointerOverUi() const { return _isPointerOverUi || IsPointerOverUIObject(); }

void UiObserver::PointerEnter(const void* element) {
    _isPointerOverUi = true;
    _pointerOverElement = element;
}

void UiObserver::PointerExit(const void* element) {
    // If the pointer moves from A to B and B's enter arrives before A's exit, the late exit is
    // ignored and the flag stays set for B.
    if (element != _pointerOverElement) return;
    _isPointerOverUi = false;
    _pointerOverElement = nullptr;
}

bool UiObserver::IsPointerOverUIObject() { return engine::Ui::IsPointerOverUi(); }

}  // namespace Ui
