// Answers "is the pointer over the UI" for the scene: elements that report the pointer entering and leaving,
// or else a hit test of every UI element at the pointer.
#pragma once

namespace Ui {

class UiObserver {
public:
    bool IsPointerOverUi() const;
    void PointerEnter(const void* element);
    // Only the element that entered last clears the flag.
    void PointerExit(const void* element);
    static bool IsPointerOverUIObject();

private:
    bool _isPointerOverUi = false;
    const void* _pointerOverElement = nullptr;
};

}  // namespace Ui
