// A retained dialog: a panel that slides in from above the screen when shown and out below it when hidden,
// optionally over a dimmed screen. Hidden until shown. Call Draw() from OnGui() every frame.
#pragma once
#include <memory>

#include "engine/core/signal.hpp"
#include "engine/ui/ui_button.hpp"
#include "engine/ui/ui_panel.hpp"

namespace engine {

class UiDialog {
public:
    static constexpr float kDefaultAnimTime = 0.5f;

    UiDialog();
    UiDialog(UiAnchor anchor, Vec2 size, Vec2 offset = {0.f, 0.f});
    ~UiDialog();
    UiDialog(const UiDialog&) = delete;
    UiDialog& operator=(const UiDialog&) = delete;

    UiPanel& Panel() { return _panel; }
    const UiPanel& Panel() const { return _panel; }

    // Seconds a slide takes; slides play on unscaled time, so they still move while the game is paused.
    float AnimTime = kDefaultAnimTime;
    // Slides in and out; off, showing and hiding are immediate.
    bool Animate = true;
    // Hidden dialogs are not drawn; off, the dialog stays drawn (where its slide left it) after hiding.
    bool DeactivateOnHide = true;
    // A dim layer over the screen below the dialog, which also keeps taps from the world.
    bool DimBackground = false;
    Color DimColor = UiTheme::Dim;
    // A tap on the dim layer hides the dialog.
    bool HideOnDimTap = false;
    // A round "×" button at the top-right corner that hides the dialog.
    bool CloseButton = false;

    // Does nothing when already opened, unless forced. Forced (or not animated) it appears in place at once;
    // otherwise it starts above the screen and slides to its place. Raises OnShow(force).
    void Show(bool force = false);
    // Does nothing when already closed, unless forced. Forced (or not animated) it goes at once; otherwise it
    // slides below the screen and is deactivated when the slide ends. Raises OnHide(force).
    void Hide(bool force = false);
    void Switch();
    bool IsOpened() const { return _opened; }
    // Drawn this frame (opened, or still sliding out).
    bool IsActive() const { return _state->Active; }
    bool IsSliding() const;

    Signal<bool> OnShow;
    Signal<bool> OnHide;

    void Draw();

private:
    // Tweens write here; they hold it weakly, so a dialog destroyed mid-slide is never written to.
    struct SlideState {
        float Y = 0.f;
        bool Active = false;
        UiDialog* Owner = nullptr;
    };
    float HiddenDistance() const;
    void StopSlide();
    void SlideTo(float target, bool deactivateAtEnd);

    UiPanel _panel;
    UiPanel _dim;
    UiPanel _closePanel;
    UiButton* _close = nullptr;  // owned by _closePanel
    std::shared_ptr<SlideState> _state = std::make_shared<SlideState>();
    bool _opened = false;
};

}  // namespace engine
