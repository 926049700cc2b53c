/*
 * Shows and hides a panel by sliding it vertically, with an optional dim behind it and a close
 * button on top. Show and Hide set the flags and start a tween that writes the offset Y into a
 * shared SlideState; Draw reads that state each frame to place the panel and fade the dim. Opened
 * changes as soon as Show or Hide is called, while Active decides whether anything is drawn and
 * can outlast it during the closing slide.
 */
#include "engine/ui/ui_dialog.hpp"

#include <cmath>

#include "engine/tween/tweens.hpp"
#include "engine/ui/ui.hpp"

namespace engine {

UiDialog::UiDialog() {
    _state->Owner = this;
    _dim.Anchor = UiAnchor::Center;
    _dim.Size = {0.f, 0.f};  // the whole screen
    _dim.Rounding = 0.f;
    _dim.Shadow = false;
    // HideOnDimTap is read at the tap, so it can be changed after construction; a tap during the
    // closing slide does nothing.
    _dim.OnTapped.SubscribeForever([this] {
        if (HideOnDimTap && _opened) Hide();
    });
    _closePanel.Anchor = UiAnchor::TopLeft;
    _closePanel.Background = false;
    _closePanel.Padding = {0, 0};
    _closePanel.Size = {56, 56};
    _close = &_closePanel.Add<UiButton>("\u00D7", [this] {
        if (_opened) Hide();
    });
    _close->Style = UiButtonStyle::Ghost;
    _close->Font = UiFont::Title;
    _close->Size = {56, 56};
}

UiDialog::UiDialog(UiAnchor anchor, Vec2 size, Vec2 offset) : UiDialog() {
    _panel.Anchor = anchor;
    _panel.Size = size;
    _panel.Offset = offset;
}

UiDialog::~UiDialog() {
    // The kill raises no OnComplete, and clearing Owner afterwards keeps any surviving holder of
    // the state from reaching a destroyed dialog.
    StopSlide();
    _state->Owner = nullptr;
}

float UiDialog::HiddenDistance() const {
    // Half the dialog and half the screen: a centred dialog is then just out of sight.
    const float screenRef = Ui::ScreenSize().y / Ui::ScaleFactor();
    // On a 1920 × 1080 screen screenRef is 1080 / 1.5 = 720, so a panel 400 high travels (400 +
    // 720) / 2 = 560. A height of 0 counts as the full screen and gives 720.
    const float h = _panel.Size.y > 0.f ? _panel.Size.y : screenRef;
    return (h + screenRef) * 0.5f;
}

bool UiDialog::IsSliding() const { return Tweens::Current().IsTweening(_state.get()); }

void UiDialog::StopSlide() { Tweens::Current().KillTarget(_state.get()); }

void UiDialog::SlideTo(float target, bool deactivateAtEnd) {
    // The tween's callbacks hold the state weakly, so they neither keep it alive nor touch it once
    // it is gone.
    std::weak_ptr<SlideState> weak = _state;
    Tweens::Current()
        .To<float>(
            [weak] {
                auto s = weak.lock();
                return s ? s->Y : 0.f;
            },
            [weak](float y) {
                if (auto s = weak.lock()) s->Y = y;
            },
            target, AnimTime)
        .SetEase(Ease::OutQuad)
        .SetUnscaled()
        .SetTarget(_state.get())
        .OnComplete([weak, deactivateAtEnd] {
            // DeactivateOnHide is read when the slide ends, not when it starts.
            auto s = weak.lock();
            if (s && deactivateAtEnd && s->Owner && s->Owner->DeactivateOnHide) s->Active = false;
        });
}

void UiDialog::Show(bool force) {
    if (_opened && !force) return;
    // A closing slide still in flight would otherwise finish later and deactivate the dialog just
    // shown.
    StopSlide();
    if (force || !Animate || AnimTime <= 0.f) {
        _state->Y = 0.f;
        if (DeactivateOnHide) _state->Active = true;
    } else {
        // The dialog enters from the negative side and leaves towards the positive one.
        _state->Y = -HiddenDistance();
        if (DeactivateOnHide) _state->Active = true;
        SlideTo(0.f, false);
    }
    if (!DeactivateOnHide) _state->Active = true;
    _opened = true;
    OnShow(force);
}

void UiDialog::Hide(bool force) {
    if (!_opened && !force) return;
    StopSlide();
    if (force || !Animate || AnimTime <= 0.f) {
        if (DeactivateOnHide) _state->Active = false;
    } else {
        // The tween starts from the current Y, so hiding a half-opened dialog continues from where
        // it is.
        SlideTo(HiddenDistance(), true);
    }
    // From here Switch would show the dialog again, even though it is still drawn while it slides
    // out.
    _opened = false;
    OnHide(force);
}

void UiDialog::Switch() {
    if (_opened)
        Hide();
    else
        Show();
}

void UiDialog::Draw() {
    if (!_state->Active) return;
    _panel.SlideOffset.y = _state->Y;
    if (DimBackground) {
        // The dim follows the slide: full while the dialog is in place, fading as it leaves.
        const float d = HiddenDistance();
        // At Y = -140 with a distance of 560 the dim has 1 - 140 / 560 = 0.75 of its strength,
        // times the panel's alpha.
        const float t = d > 0.f ? Clamp01(1.f - std::abs(_state->Y) / d) : 1.f;
        _dim.BackgroundColor = DimColor;
        _dim.Alpha = t * _panel.Alpha;
        _dim.Background = true;
        _dim.Draw();
    }
    _panel.Draw();
    if (CloseButton) {
        // Drawn as its own small panel right after the dialog, so it sits on top of the dialog's widgets.
        const float s = Ui::ScaleFactor();
        const UiRect r = _panel.ComputeRect();
        // The rectangle is in screen pixels and Offset in reference pixels, hence the division. A
        // right edge at 1500 with scale 1.5 gives 1000 - 56 - 10 = 934, leaving a margin of 10
        // beside the button.
        _closePanel.Offset = {r.Max.x / s - 56.f - 10.f, r.Min.y / s + 10.f};
        _closePanel.Alpha = _panel.Alpha;
        _closePanel.Draw();
    }
}

}  // namespace engine
