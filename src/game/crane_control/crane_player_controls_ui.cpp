/*
 * Builds the stage's control panels once, then keeps them in step with the crane every frame. Tick
 * first refreshes what is shown, then feeds the two sticks to the player controller, lets it
 * handle the single presses, and updates the clock last. Button presses go to the player
 * controller, the rope reset or the pause callback; none changes the crane directly. OnGui draws
 * the panels, using the scale that the clock's shake writes between frames. The crane, the player
 * controller and the optional parts are borrowed and must outlive the panel.
 */
#include "game/crane_control/crane_player_controls_ui.hpp"

#include <algorithm>

#include "engine/tween/tweens.hpp"
#include "engine/ui/ui_row.hpp"
#include "game/config/config_model.hpp"
#include "game/crane/i_crane_commands.hpp"
#include "game/crane_control/crane_player_controller.hpp"
#include "game/crane_control/crane_rope_reset_controller.hpp"
#include "game/crane_control/i_stage_clock.hpp"
#include "game/dad/ui/garage_icons.hpp"

namespace CraneControl {

namespace {
constexpr const char* kIconDir = "sprites/ui/construction/";

engine::UiTexture Icon(const std::string& file, float shown) {
    return DadUi::GarageIcons::Load(std::string(kIconDir) + file, shown);
}

void Place(engine::UiPanel& p, engine::UiAnchor anchor, engine::Vec2 size, engine::Vec2 offset) {
    p.Anchor = anchor;
    p.Size = size;
    p.Offset = offset;
}

// A panel that is only a frame for its widgets: no plate, no shadow, no padding.
void Bare(engine::UiPanel& p, float pad = 0.f) {
    p.Background = false;
    p.Shadow = false;
    p.Padding = {pad, pad};
}
}  // namespace

using engine::UiAnchor;
using engine::Vec2;

CranePlayerControlsUi::CranePlayerControlsUi(Crane::ICraneCommands& crane, CranePlayerController& player,
                                             const engine::Input& input, Parts parts)
    : _crane(crane), _player(player), _parts(std::move(parts)) {
    // The pad counts on both sides: 200 + 2 * 20 = 240.
    const float stickPanel = kStickDiameter + 2 * kStickPad;
    // Offsets run right and down from the anchor, so a bottom panel needs a negative y to move
    // into the screen, and a right-hand one a negative x.
    Place(_movePanel, UiAnchor::BottomLeft, {stickPanel, stickPanel}, {kStickMargin, -kStickMargin});
    Bare(_movePanel, kStickPad);
    _moveJoystick = &_movePanel.Add<engine::UiJoystick>(input, engine::UiJoystickAxes::Horizontal);
    _moveJoystick->Diameter = kStickDiameter;

    Place(_liftPanel, UiAnchor::BottomRight, {stickPanel, stickPanel}, {-kStickMargin, -kStickMargin});
    Bare(_liftPanel, kStickPad);
    _liftJoystick = &_liftPanel.Add<engine::UiJoystick>(input, engine::UiJoystickAxes::Vertical);
    _liftJoystick->Diameter = kStickDiameter;

    // Above the lift stick, where the thumb that lowered the hook is.
    Place(_dropPanel, UiAnchor::BottomRight, {kDropWidth, kDropHeight},
          {-(kStickMargin + kStickPad), -(kStickMargin + stickPanel + 8.f)});
    // The offsets above come to -44 and -272: the button's right edge lines up with the stick
    // itself, not its padded panel, and its bottom edge sits 8 above that panel.
    Bare(_dropPanel);
    _dropCargoBtn = &_dropPanel.Add<engine::UiButton>();
    _dropCargoBtn->Size = {kDropWidth, kDropHeight};
    _dropCargoBtn->Icon = Icon("drop_cargo.svg", kDropHeight * 0.6f);
    // Capturing `this` without keeping a subscription works here because the button belongs to a
    // panel of this same object, so both go together.
    _dropCargoBtn->OnPressed.SubscribeForever([this] { _player.DropCargo(); });
    _dropPanel.Visible = false;

    Place(_pausePanel, UiAnchor::TopLeft, {kPauseSize, kPauseSize}, {kMargin, kMargin});
    Bare(_pausePanel);
    _pauseBtn = &_pausePanel.Add<engine::UiButton>();
    _pauseBtn->Style = engine::UiButtonStyle::Secondary;
    _pauseBtn->Size = {kPauseSize, kPauseSize};
    _pauseBtn->Icon = DadUi::GarageIcons::Icon("pause.svg", kPauseSize * 0.6f);
    _pauseBtn->OnPressed.SubscribeForever([this] {
        if (_parts.TogglePause) _parts.TogglePause();
    });

    Place(_resetPanel, UiAnchor::TopRight, {kResetWidth, kResetHeight}, {-kMargin, kMargin});
    Bare(_resetPanel);
    _resetRopesBtn = &_resetPanel.Add<engine::UiButton>();
    _resetRopesBtn->Style = engine::UiButtonStyle::Secondary;
    _resetRopesBtn->Size = {kResetWidth, kResetHeight};
    _resetRopesBtn->Icon = Icon("reset_ropes.svg", kResetHeight * 0.6f);
    _resetRopesBtn->OnPressed.SubscribeForever([this] {
        if (_parts.RopeReset) _parts.RopeReset->TryResetRope();
    });
    _resetPanel.Visible = _parts.RopeReset != nullptr;
    if (_parts.RopeReset) {
        // The reset controller is not owned by this panel, so the subscription is kept and given
        // up in OnDestroy.
        _onPrice = _parts.RopeReset->OnResetPriceChange.Subscribe([this](float price) { ShowResetPrice(price); });
        // The signal reports changes only, so the starting price has to be shown by hand.
        ShowResetPrice(_parts.RopeReset->ResetPrice());
    }

    Place(_switchPanel, UiAnchor::Bottom, {kSwitchWidth, kSwitchHeight}, {0.f, -kStickMargin});
    _switchPanel.Padding = {12.f, 12.f};
    auto& row = _switchPanel.Add<engine::UiRow>();
    row.Align = engine::UiAlign::Center;
    _prevEngineBtn = &row.Add<engine::UiButton>();
    _prevEngineBtn->Size = {64.f, 64.f};
    _prevEngineBtn->Style = engine::UiButtonStyle::Secondary;
    _prevEngineBtn->Icon = Icon("engine_prev.svg", 38.f);
    _prevEngineBtn->OnPressed.SubscribeForever([this] { _player.SwitchPrevLiftEngine(); });
    _engineIdTxt = &row.Add<engine::UiText>("0", engine::UiFont::Title);
    _engineIdTxt->Width = 96.f;
    _engineIdTxt->TextAlign = engine::UiAlign::Center;
    _nextEngineBtn = &row.Add<engine::UiButton>();
    _nextEngineBtn->Size = {64.f, 64.f};
    _nextEngineBtn->Style = engine::UiButtonStyle::Secondary;
    _nextEngineBtn->Icon = Icon("engine_next.svg", 38.f);
    _nextEngineBtn->OnPressed.SubscribeForever([this] { _player.SwitchNextLiftEngine(); });
    // Hidden until Refresh counts at least two engines.
    _switchPanel.Visible = false;

    Place(_clockPanel, UiAnchor::Top, {kClockWidth, kClockHeight}, {0.f, kMargin});
    _clockPanel.Padding = {16.f, 8.f};
    auto& clockRow = _clockPanel.Add<engine::UiRow>();
    clockRow.Align = engine::UiAlign::Center;
    _clockImg = &clockRow.Add<engine::UiImage>(Icon("clock.svg", 36.f), Vec2{36.f, 36.f});
    _clockTxt = &clockRow.Add<engine::UiText>("", engine::UiFont::Title);
    _clockPanel.Visible = false;

    // Refreshes as soon as the crane reports a change, in addition to the refresh in each Tick.
    _onState = _crane.OnControlsStateChanged.Subscribe([this] { Refresh(); });
}

void CranePlayerControlsUi::OnStart() {
    Refresh();
    // Decided once at the start; this flag is also what lets UpdateClock use the clock pointer.
    _clockPanel.Visible = _parts.Clock && _parts.Clock->HasTimeLimit();
    UpdateClock();
}

void CranePlayerControlsUi::ShowResetPrice(float price) {
    _resetRopesBtn->Label = Config::ConfigModel::Money::FormatMoney0(price);
}

// Reads everything from the crane afresh and keeps no copy, so calling it repeatedly does no harm.
// The engine number is shown as the crane counts it, from 0.
void CranePlayerControlsUi::Refresh() {
    _dropPanel.Visible = _crane.CurrentEngineHasCargo();
    const int engines = _crane.LiftEnginesCount();
    _switchPanel.Visible = engines >= 2;
    _engineIdTxt->Text = std::to_string(_crane.CurrentLiftEngine());
}

void CranePlayerControlsUi::UpdateCinematicSticks() {
    if (!_player.Settings().CinematicMode) return;
    _moveJoystick->SetShownValue({_player.KeyboardMoveAxis(), 0.f});
    _liftJoystick->SetShownValue({0.f, _player.KeyboardLiftAxis()});
}

void CranePlayerControlsUi::UpdateClock() {
    // A visible panel implies a clock that is not null, since OnStart shows it only then; the
    // calls below rely on that.
    if (!_clockPanel.Visible || _stageFailSet) return;
    if (_parts.Clock->IsFailed()) {
        _stageFailSet = true;  // the clock stops where the stage was lost
        return;
    }
    // A frame may overshoot the limit, so -0.02 seconds left is shown as 0 instead of a negative
    // time.
    const float left = std::max(0.f, _parts.Clock->TimeLeft());
    _clockTxt->Text = Config::ConfigModel::DateTime::Format(kClockFormat, left);
    // The flag makes the colour change and the shake happen once: 10.1 seconds left does nothing,
    // 10 or less sets it off. A stage that starts with less turns red in OnStart.
    if (!_clockSetRed && left <= kClockBecomeRed) {
        _clockSetRed = true;
        _clockTxt->TextColor = kClockRed;
        _clockImg->Tint = kClockRed;
        engine::ShakeSettings shake;
        shake.Duration = 0.5f;
        shake.Strength = 1;
        shake.Vibrato = 10;
        shake.Randomness = 90;
        shake.FadeOut = true;
        engine::Tweens& runner = _parts.Tweens ? *_parts.Tweens : engine::Tweens::Current();
        // Never folded flat or turned inside out by a deep swing.
        _clockShake = runner.Shake(
            1.f, [this](float s) { _clockScale = std::clamp(s, 0.6f, 1.6f); }, shake);
    }
}

// The refresh comes first, so an engine switched or cargo dropped by this frame's presses shows
// through the crane's signal or at the next Tick.
void CranePlayerControlsUi::Tick(float) {
    Refresh();
    _player.CheckMove(_moveJoystick->Horizontal());
    _player.CheckLift(_liftJoystick->Vertical());
    _player.CheckActions();
    UpdateCinematicSticks();
    UpdateClock();
}

void CranePlayerControlsUi::OnGui() {
    // Growing from a top anchor would push the clock downwards only, so the offset takes back half
    // the added height. At scale 1.5 the height is 96 and the offset 16 - 64 * 0.5 * 0.5 = 0,
    // which keeps the middle at 48, as at scale 1.
    _clockPanel.Size = Vec2{kClockWidth, kClockHeight} * _clockScale;
    _clockPanel.Offset = {0.f, kMargin - kClockHeight * (_clockScale - 1.f) * 0.5f};
    for (engine::UiPanel* p :
         {&_movePanel, &_liftPanel, &_dropPanel, &_pausePanel, &_resetPanel, &_switchPanel, &_clockPanel})
        p->Draw();
}

void CranePlayerControlsUi::OnDestroy() {
    // The shake and both subscriptions call back into this object, so they have to end before it
    // goes.
    _clockShake.Kill();
    _onState.Reset();
    _onPrice.Reset();
}

}  // namespace CraneControl
