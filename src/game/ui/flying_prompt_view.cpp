/*
 * Runs a world-anchored message box from its rise to its own destruction. The constructor builds
 * the widgets, Construct fills them and must run before OnStart, which reads the delay. The delay
 * and the close button both lead to FlyOut, which takes effect once. OnGui projects the position
 * and refits the box each frame, so text and width may change at any time.
 */
#include "game/ui/flying_prompt_view.hpp"

#include <algorithm>

#include "engine/render/camera_2d.hpp"
#include "engine/scene/entity.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/ui.hpp"
#include "engine/ui/ui_theme.hpp"
#include "game/config/config_model.hpp"

namespace Ui {

namespace {
constexpr float kCloseSize = 48.f;
}

FlyingPromptView::FlyingPromptView(bool withCloseBtn) {
    // Its bottom centre stands just above its world point.
    _panel.Anchor = engine::UiAnchor::Bottom;
    _panel.Offset = {0.f, -8.f};
    _panel.Size = {kDesignedWidth, 120.f};
    _panel.Padding = {20.f, 16.f};
    _panel.Spacing = 12.f;
    _msgTxt = &_panel.Add<engine::UiText>("", engine::UiFont::Regular);
    _msgTxt->Wrap = true;
    if (withCloseBtn) {
        _closeBtn = &_panel.Add<engine::UiButton>("\u00D7");
        _closeBtn->Style = engine::UiButtonStyle::Ghost;
        _closeBtn->Font = engine::UiFont::Title;
        _closeBtn->Size = {kCloseSize, kCloseSize};
        _closeBtn->SameLine = true;
        _onClose = _closeBtn->OnPressed.Subscribe([this] { Close(); });
    }
    _actionRow = &_panel.Add<engine::UiRow>();
    _actionRow->Align = engine::UiAlign::Center;
    _actionBtn = &_actionRow->Add<engine::UiButton>();
}

void FlyingPromptView::Construct(const Settings& settings) {
    _delay = settings.Delay;
    SetMsg(settings.Msg);
    if (!settings.BtnTxt.empty()) {
        _actionBtn->Label = settings.BtnTxt;
        // Copied, because the subscription can outlive the settings passed in.
        auto callback = settings.BtnClb;
        _onAction = _actionBtn->OnPressed.Subscribe([callback] {
            if (callback) callback();
        });
    } else {
        // The row owns the button, so both pointers are cleared with it; HasActionBtn and the
        // height in OnGui rely on the null.
        _panel.Remove(*_actionRow);
        _actionRow = nullptr;
        _actionBtn = nullptr;
    }
    Reposition(settings.Pos);
    if (settings.Width > 0) _panel.Size.x = settings.Width;
}

void FlyingPromptView::Reposition(engine::Vec3 position) { GetTransform().SetPosition(position); }

void FlyingPromptView::SetMsg(const std::string& msg) { _msgTxt->Text = msg; }

void FlyingPromptView::OnStart() {
    // A negative delay starts neither the rise nor the wait.
    if (_delay > 0) {
        _rise = MoveUp(kRise, kRiseTime);
        _pendingFlyOut = Owner().GetScene().Sequences().Start(
            &Owner(), engine::Sequence().WaitSeconds(_delay).Then([this] { FlyOut(); }));
    } else if (_delay == 0) {
        FlyOut();
    }
}

void FlyingPromptView::OnDestroy() {
    _onClose.Reset();
    _onAction.Reset();
}

// The goal is measured from the position at the time of the call, so a flight that interrupts the
// rise continues from where it stopped.
engine::TweenHandle FlyingPromptView::MoveUp(float distance, float duration) {
    engine::Transform* t = &GetTransform();
    return Owner()
        .GetScene()
        .GetTweens()
        .To<engine::Vec3>([t] { return t->Position(); }, [t](engine::Vec3 p) { t->SetPosition(p); },
                          t->Position() + engine::Vec3{0, distance, 0}, duration)
        .SetTarget(&Owner());
}

void FlyingPromptView::Close() {
    _pendingFlyOut.Cancel();
    // On the first press OnFlyOut listeners hear before OnClick listeners; a press during the
    // flight raises OnClick alone.
    FlyOut();
    OnClick();
}

void FlyingPromptView::FlyOut() {
    if (_flyingOut) return;
    _flyingOut = true;
    _pendingFlyOut.Cancel();
    // The rise and the flight both write the position, so the rise must end first, as it does with
    // a delay under kRiseTime.
    _rise.Kill();
    const float fade = Config::ConfigModel::Ui::FlyingPrompt::FadeTime;
    auto& tweens = Owner().GetScene().GetTweens();
    tweens.To<float>([this] { return _panel.Alpha; }, [this](float a) { _panel.Alpha = a; }, kFadedAlpha, fade)
        .SetEase(engine::Ease::Linear)
        .SetTarget(&Owner());
    // The fade takes the same time, so the object goes when both are done.
    MoveUp(kFlyOutRise, fade).OnComplete([this] { Owner().Destroy(); });
    // Raised as the flight starts, while the object still exists.
    OnFlyOut();
}

void FlyingPromptView::OnGui() {
    const float s = engine::Ui::ScaleFactor();
    engine::Camera2D* cam = engine::Camera2D::Main(Owner().GetScene());
    if (cam) {
        _panel.WorldToScreen = [cam](engine::Vec2 w) { return cam->WorldToScreenPoint({w.x, w.y, 0}); };
    } else {
        // No camera: the default view of half-height 5 around the origin.
        engine::ScreenProjection p;
        p.ViewportSize = engine::Ui::ScreenSize();
        // A screen 1080 pixels high gives 1080 / 10 = 108 pixels per world unit.
        p.PixelsPerUnit = p.ViewportSize.y / (2.f * engine::Camera2D::kDefaultOrthographicSize);
        _panel.WorldToScreen = [p](engine::Vec2 w) { return p.ToScreen(w); };
    }
    const engine::Vec3 pos = GetTransform().Position();
    _panel.WorldPosition = {pos.x, pos.y};

    // The box fits its message (beside the close button) and the action button below it.
    const float inner = _panel.Size.x - 2.f * _panel.Padding.x;
    // At the designed width, inner is 380 - 40 = 340, and the close button leaves 340 - 48 - 12 =
    // 280 for the text.
    const float textWidth = _closeBtn ? inner - kCloseSize - _panel.Spacing : inner;
    _msgTxt->Width = _msgTxt->Wrap ? std::max(1.f, textWidth) : 0.f;
    // Text is measured in screen pixels and divided back to reference pixels. A single line lower
    // than the close button still gets 48, which makes a box of 48 + 32 = 80 without an action
    // row.
    float height = std::max(_msgTxt->Measure(textWidth * s).y / s, _closeBtn ? kCloseSize : 0.f);
    if (_actionRow) height += _panel.Spacing + engine::UiTheme::ButtonHeight;
    _panel.Size.y = height + 2.f * _panel.Padding.y;
    _panel.Draw();
}

}  // namespace Ui
