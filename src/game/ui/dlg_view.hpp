// The base of the game's dialogs: a panel that slides in from above the screen and out below it, and
// deactivates its object once hidden. Subclasses fill Panel() with their widgets.
#pragma once
#include "engine/core/signal.hpp"
#include "engine/scene/component.hpp"
#include "engine/ui/ui_dialog.hpp"
#include "engine/ui/ui_panel.hpp"

namespace Ui {

class UiStaticRepository;

class DlgView : public engine::Component {
public:
    struct Options {
        bool DeactivateOnHide = true;
        bool Animate = true;
        // A round close button at the top-right corner that hides the dialog.
        bool HideBtn = false;
        bool DimBackground = true;
    };
    DlgView();
    explicit DlgView(Options options);
    ~DlgView() override;

    // Raised with `force`.
    engine::Signal<bool> OnShow;
    engine::Signal<bool> OnHide;

    // Does nothing when already opened, unless forced. Forced or not animated it appears at once; otherwise it
    // slides down into its designed place over DlgAnimTime.
    void Show(bool force = false);
    // Does nothing when already closed, unless forced. Forced or not animated it goes at once; otherwise it
    // slides below the screen and is deactivated when the slide ends.
    void Hide(bool force = false);
    void Switch();
    bool IsOpened() const { return _dialog.IsOpened(); }
    bool IsSliding() const { return _dialog.IsSliding(); }

    void SetUiStaticRepository(UiStaticRepository* repository) { _uiStaticRepository = repository; }

    engine::UiDialog& Dialog() { return _dialog; }
    engine::UiPanel& Panel() { return _dialog.Panel(); }

    void OnStart() override;
    void LateTick(float dt) override;
    void OnGui() override;

protected:
    UiStaticRepository* _uiStaticRepository = nullptr;

private:
    engine::UiDialog _dialog;
    engine::Subscription _onDialogShow, _onDialogHide;
    bool _deactivateOnHide = true;
};

}  // namespace Ui
