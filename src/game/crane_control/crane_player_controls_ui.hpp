// The crane's controls panel in a stage: the move stick (bottom left, left/right) and the lift stick (bottom
// right, up/down), the drop button above the lift stick while the current engine holds cargo, the paid rope
// reset with its price (top right), the engine switch between the sticks when the crane has two or more
// lifting engines, the pause button (top left, where the garage has its own) and the clock of a timed stage
// (top middle). The top left beside the pause button is kept clear for the money panel.
#pragma once
#include <functional>
#include <string>

#include "engine/core/signal.hpp"
#include "engine/scene/component.hpp"
#include "engine/tween/tween_handle.hpp"
#include "engine/ui/ui_button.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/ui/ui_joystick.hpp"
#include "engine/ui/ui_panel.hpp"
#include "engine/ui/ui_text.hpp"

namespace engine {
class Input;
class Tweens;
}  // namespace engine
namespace Crane {
class ICraneCommands;
}

namespace CraneControl {

class CranePlayerController;
class CraneRopeResetController;
class IStageClock;

class CranePlayerControlsUi : public engine::Component {
public:
    // Reference pixels at 1280 × 720.
    static constexpr float kMargin = 16.f;
    static constexpr float kPauseSize = 64.f;         // as the garage's pause button
    static constexpr float kMoneyPanelRight = 330.f;  // the money panel's room right of the pause button
    static constexpr float kStickDiameter = 200.f;
    static constexpr float kStickMargin = 24.f;
    static constexpr float kStickPad = 20.f;  // around each stick: its panel takes a thumb slightly off the base
    static constexpr float kDropWidth = 200.f, kDropHeight = 72.f;
    static constexpr float kResetWidth = 150.f, kResetHeight = 64.f;
    static constexpr float kClockWidth = 220.f, kClockHeight = 64.f;
    static constexpr float kSwitchWidth = 280.f, kSwitchHeight = 88.f;

    static constexpr float kClockBecomeRed = 10;  // seconds left
    inline static const std::string kClockFormat = "mm':'ss";
    static constexpr engine::Color kClockRed{1, 0, 0, 1};

    struct Parts {
        CraneRopeResetController* RopeReset = nullptr;  // no reset button without it
        const IStageClock* Clock = nullptr;             // no clock without it or without a time limit
        std::function<void()> TogglePause;              // shows or hides the pause dialog
        engine::Tweens* Tweens = nullptr;               // the scene's runner (the current one when null)
    };

    CranePlayerControlsUi(Crane::ICraneCommands& crane, CranePlayerController& player, const engine::Input& input,
                          Parts parts);

    engine::UiJoystick& MoveJoystick() { return *_moveJoystick; }
    engine::UiJoystick& LiftJoystick() { return *_liftJoystick; }
    engine::UiButton& DropCargoBtn() { return *_dropCargoBtn; }
    engine::UiButton& ResetRopesBtn() { return *_resetRopesBtn; }
    engine::UiButton& PauseBtn() { return *_pauseBtn; }
    engine::UiButton& PrevEngineBtn() { return *_prevEngineBtn; }
    engine::UiButton& NextEngineBtn() { return *_nextEngineBtn; }
    const std::string& EngineIdText() const { return _engineIdTxt->Text; }
    const std::string& ResetPriceText() const { return _resetRopesBtn->Label; }
    const std::string& ClockText() const { return _clockTxt->Text; }
    bool IsDropShown() const { return _dropPanel.Visible; }
    bool IsEngineSwitchShown() const { return _switchPanel.Visible; }
    bool IsResetShown() const { return _resetPanel.Visible; }
    bool IsClockShown() const { return _clockPanel.Visible; }
    bool IsClockRed() const { return _clockSetRed; }

    // The panels, for layout checks.
    const engine::UiPanel& MovePanel() const { return _movePanel; }
    const engine::UiPanel& LiftPanel() const { return _liftPanel; }
    const engine::UiPanel& DropPanel() const { return _dropPanel; }
    const engine::UiPanel& PausePanel() const { return _pausePanel; }
    const engine::UiPanel& ResetPanel() const { return _resetPanel; }
    const engine::UiPanel& SwitchPanel() const { return _switchPanel; }
    const engine::UiPanel& ClockPanel() const { return _clockPanel; }

    void OnStart() override;
    void Tick(float dt) override;
    void OnGui() override;
    void OnDestroy() override;

private:
    void Refresh();
    void ShowResetPrice(float price);
    void UpdateClock();
    void UpdateCinematicSticks();

    Crane::ICraneCommands& _crane;
    CranePlayerController& _player;
    Parts _parts;
    engine::UiPanel _movePanel, _liftPanel, _dropPanel, _pausePanel, _resetPanel, _switchPanel, _clockPanel;
    engine::UiJoystick* _moveJoystick = nullptr;
    engine::UiJoystick* _liftJoystick = nullptr;
    engine::UiButton* _dropCargoBtn = nullptr;
    engine::UiButton* _resetRopesBtn = nullptr;
    engine::UiButton* _pauseBtn = nullptr;
    engine::UiButton* _prevEngineBtn = nullptr;
    engine::UiButton* _nextEngineBtn = nullptr;
    engine::UiText* _engineIdTxt = nullptr;
    engine::UiImage* _clockImg = nullptr;
    engine::UiText* _clockTxt = nullptr;
    bool _clockSetRed = false;
    bool _stageFailSet = false;
    float _clockScale = 1;
    engine::TweenHandle _clockShake;
    engine::Subscription _onState, _onPrice;
};

}  // namespace CraneControl
