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
    // Sent once when the stick or key that drove or wound is let go. A crane without its own stop takes a
    // command of 0.
    virtual void StopMove() { Move(0); }
    virtual void StopLift() { Lift(0); }
    // Drops the cargo and rebuilds every rope and hook where their parts now are; true when it did. The paid
    // rope reset charges only for a reset that happened.
    virtual bool ResetRopes() { return false; }
    virtual void SelectLiftEngine(int number) = 0;  // 0 = the first lifting engine created
    virtual int LiftEnginesCount() const = 0;
    virtual int CurrentLiftEngine() const = 0;
    virtual bool CurrentEngineHasCargo() const = 0;
    // Raised when what the controls show changes (cargo caught or dropped, an engine added or broken).
    engine::Signal<> OnControlsStateChanged;
};

}  // namespace Crane
