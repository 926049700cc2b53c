/*
 * Turns stick, keyboard and gamepad readings into crane commands. The panel passes its stick
 * values to CheckMove and CheckLift and then calls CheckActions, once a frame. Each axis takes the
 * first source that is not zero, so sources are never added together. A flag per axis remembers
 * that it was driven, which limits the stop to one per release.
 */
#include "game/crane_control/crane_player_controller.hpp"

#include "engine/input/input.hpp"
#include "game/crane/i_crane_commands.hpp"

namespace CraneControl {

using engine::Key;
using engine::PadAxis;
using engine::PadButton;

CranePlayerController::CranePlayerController(Crane::ICraneCommands& crane, const engine::Input& input, Actions actions,
                                             Options options)
    : _crane(crane), _input(input), _actions(std::move(actions)), _options(options) {}

float CranePlayerController::KeyboardMoveAxis() const {
    return _options.AllowKeyboard ? _input.GetAxis("Horizontal") : 0.f;
}

float CranePlayerController::KeyboardLiftAxis() const {
    if (!_options.AllowKeyboard) return 0;
    if (_input.GetKey(Key::R)) return 1;  // R wins when both are held
    if (_input.GetKey(Key::F)) return -1;
    return 0;
}

float CranePlayerController::GamepadMoveAxis() const {
    const float stick = _input.GetPadAxis(PadAxis::LeftX);
    if (stick != 0) return stick;
    // Pressed counts as 1 and released as 0, so both directions held together cancel out: 1 - 1 =
    // 0.
    return float(_input.GetPadButton(PadButton::DpadRight)) - float(_input.GetPadButton(PadButton::DpadLeft));
}

float CranePlayerController::GamepadLiftAxis() const {
    // The stick's y grows downwards; pushed up winds up.
    const float stick = -_input.GetPadAxis(PadAxis::RightY);
    if (stick != 0) return stick;
    // The triggers work against each other: right at 0.75 and left at 0.25 wind up at 0.5.
    return _input.GetPadAxis(PadAxis::TriggerRight) - _input.GetPadAxis(PadAxis::TriggerLeft);
}

void CranePlayerController::CheckMove(float axis) {
    if (axis == 0) axis = KeyboardMoveAxis();
    if (axis == 0) axis = GamepadMoveAxis();
    if (axis != 0) {
        _crane.Move(axis);
        _isMoving = true;
        OnMove(axis);
    } else if (_isMoving) {
        // Clearing the flag along with the stop means later frames at rest send the crane nothing.
        _crane.StopMove();
        _isMoving = false;
    }
}

void CranePlayerController::CheckLift(float axis) {
    if (axis == 0) axis = KeyboardLiftAxis();
    if (axis == 0) axis = GamepadLiftAxis();
    if (axis != 0) {
        _crane.Lift(axis);
        _isLifting = true;
        OnLift(axis);
    } else if (_isLifting) {
        _crane.StopLift();
        _isLifting = false;
    }
}

void CranePlayerController::CheckActions() {
    auto run = [](const std::function<void()>& fn) {
        if (fn) fn();
    };
    if (_options.AllowKeyboard) {
        // Keys act when released, while the gamepad buttons below act when pressed.
        if (_input.GetKeyUp(Key::Space)) DropCargo();
        if (_input.GetKeyUp(Key::Tab)) SwitchNextLiftEngine();
    }
    if (_input.GetKeyUp(Key::R)) run(_actions.RelayTracks);
    if ((_options.TestMode || _options.CinematicMode) && _input.GetKeyUp(Key::P)) run(_actions.TogglePause);
    if (_options.TestMode && _input.GetKeyUp(Key::L)) run(_actions.FinishStage);

    if (_input.GetPadButtonDown(PadButton::A)) DropCargo();
    if (_input.GetPadButtonDown(PadButton::Y)) run(_actions.ResetRopes);
    if (_input.GetPadButtonDown(PadButton::LeftShoulder)) SwitchPrevLiftEngine();
    if (_input.GetPadButtonDown(PadButton::RightShoulder)) SwitchNextLiftEngine();
    if (_input.GetPadButtonDown(PadButton::Start)) run(_actions.TogglePause);
}

void CranePlayerController::DropCargo() { _crane.DropCargo(); }

void CranePlayerController::SwitchNextLiftEngine() { SwitchLiftEngineBy(1); }
void CranePlayerController::SwitchPrevLiftEngine() { SwitchLiftEngineBy(-1); }

void CranePlayerController::SwitchLiftEngineBy(int step) {
    const int count = _crane.LiftEnginesCount();
    if (count < 2) return;
    int current = _crane.CurrentLiftEngine();
    // With 3 engines and none current, next gives -1 + 1 = 0, the first, and previous gives 0 - 1
    // = -1, which wraps to 2, the last.
    if (current < 0 || current >= count) current = step > 0 ? -1 : 0;  // none current yet: start at an end
    // The remainder of a negative number is negative in C++, so count is added before the second
    // remainder: from 0 back among 3, -1 % 3 = -1, then -1 + 3 = 2.
    _crane.SelectLiftEngine(((current + step) % count + count) % count);
}

}  // namespace CraneControl
