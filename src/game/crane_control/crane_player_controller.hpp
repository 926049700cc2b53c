// The player's hands on the crane in a stage: the drive and winch axes from the on-screen sticks, the keyboard
// and a gamepad, and the single presses (drop the cargo, switch the lifting engine, reset the ropes, pause).
//
// Keyboard: left/right (or A/D) drive, R winds up, F lowers, Space drops, Tab switches to the next engine;
// letting go of R re-lays the crawler tracks; in the test and recording modes P pauses and L finishes the
// stage. Gamepad: left stick or d-pad drive, right stick or the triggers (right up, left down) wind, A drops,
// Y resets the ropes, the shoulders switch engine, Start pauses.
#pragma once
#include <functional>

#include "engine/core/signal.hpp"
#include "game/config/config_model.hpp"

namespace engine {
class Input;
}
namespace Crane {
class ICraneCommands;
}

namespace CraneControl {

struct CranePlayerOptions {
    bool AllowKeyboard = Config::ConfigModel::ALLOW_KEYBOARD_CONTROLS;
    bool TestMode = Config::ConfigModel::TEST_MODE;
    bool CinematicMode = Config::ConfigModel::CINEMATIC_MODE;
};

// What the presses reach beyond the crane; any may be left empty.
struct CranePlayerActions {
    std::function<void()> TogglePause;
    std::function<void()> ResetRopes;
    std::function<void()> RelayTracks;
    std::function<void()> FinishStage;
};

class CranePlayerController {
public:
    using Options = CranePlayerOptions;
    using Actions = CranePlayerActions;

    CranePlayerController(Crane::ICraneCommands& crane, const engine::Input& input, Actions actions = {},
                          Options options = {});

    // Every frame with the move stick's horizontal value: a stick at rest gives way to the keys, then to the
    // gamepad. A non-zero axis drives; the first frame back at 0 sends one stop.
    void CheckMove(float axis);
    // The same with the lift stick's vertical value, R/F and the gamepad's winch.
    void CheckLift(float axis);
    // Every frame: the single presses of the keys and the gamepad.
    void CheckActions();

    void DropCargo();
    // Next and previous lifting engine, wrapping around; nothing with fewer than two.
    void SwitchNextLiftEngine();
    void SwitchPrevLiftEngine();

    bool IsMoving() const { return _isMoving; }
    bool IsLifting() const { return _isLifting; }
    const Options& Settings() const { return _options; }

    // The axis of every frame that drives or winds (the stage tutorial listens).
    engine::Signal<float> OnMove;
    engine::Signal<float> OnLift;

    // The keyboard's drive and winch values alone (the recording mode shows them on the sticks).
    float KeyboardMoveAxis() const;
    float KeyboardLiftAxis() const;

private:
    float GamepadMoveAxis() const;
    float GamepadLiftAxis() const;
    void SwitchLiftEngineBy(int step);

    Crane::ICraneCommands& _crane;
    const engine::Input& _input;
    Actions _actions;
    Options _options;
    bool _isMoving = false;
    bool _isLifting = false;
};

}  // namespace CraneControl
