// What the player's controls (on-screen sticks, keys, gamepad) and the main menu's driver send to a crane, and
// what they read back to show the right buttons.
#pragma once
#include "engine/core/signal.hpp"

namespace Crane {

class ICraneCommands {
public:
    virtual ~ICraneCommands() = default;
    virtual void Move(float axis) = 0;  // [-1, 1], + = right
    virtual void Lift(float axis) = 0;  // [-1, 1] on the current lifting engine, + = wind up
    virtual void DropCargo() = 0;
    virtual void SelectLiftEngine(int number) = 0;  // 0 = the first lifting engine created
    virtual int LiftEnginesCount() const = 0;
    virtual int CurrentLiftEngine() const = 0;
    virtual bool CurrentEngineHasCargo() const = 0;
    // Raised when what the controls show changes (cargo caught or dropped, an engine added or broken).
    engine::Signal<> OnControlsStateChanged;
};

}  // namespace Crane
