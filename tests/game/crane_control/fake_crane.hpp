// A crane that only writes down what the controls sent it, with the state the controls read back.
#pragma once
#include <cstdio>
#include <string>
#include <vector>

#include "game/crane/i_crane_commands.hpp"
#include "game/crane_control/i_crane_position.hpp"

namespace test {

// Each command is appended to Log as text in call order. Tests set the state fields directly, but
// only SelectLiftEngine and SetCargo also raise OnControlsStateChanged, so a plain field write
// goes unannounced.
class FakeCrane : public Crane::ICraneCommands, public CraneControl::ICranePosition {
public:
    std::vector<std::string> Log;
    int Engines = 1;
    int Current = 0;
    bool HasCargo = false;
    // What ResetRopes returns; the "reset" entry is logged either way.
    bool ResetWorks = true;
    float X = 0;

    // Fixed two decimals keep log entries comparable as text: Move(0.5f) logs "move 0.50".
    static std::string Num(float v) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.2f", v);
        return buf;
    }
    void Move(float axis) override { Log.push_back("move " + Num(axis)); }
    void Lift(float axis) override { Log.push_back("lift " + Num(axis)); }
    void StopMove() override { Log.push_back("stop_move"); }
    void StopLift() override { Log.push_back("stop_lift"); }
    void DropCargo() override { Log.push_back("drop"); }
    bool ResetRopes() override {
        Log.push_back("reset");
        return ResetWorks;
    }
    void SelectLiftEngine(int number) override {
        Log.push_back("select " + std::to_string(number));
        // Stored before the notification, so a listener that reads CurrentLiftEngine back gets the
        // new number. It is not checked against Engines.
        Current = number;
        OnControlsStateChanged();
    }
    int LiftEnginesCount() const override { return Engines; }
    int CurrentLiftEngine() const override { return Current; }
    bool CurrentEngineHasCargo() const override { return HasCargo; }
    float CraneX() const override { return X; }

    void SetCargo(bool has) {
        HasCargo = has;
        OnControlsStateChanged();
    }
    // The commands sent since the last call.
    std::vector<std::string> Take() {
        std::vector<std::string> out;
        // Swapping with the empty vector also clears Log, so the next call returns only later
        // commands.
        out.swap(Log);
        return out;
    }
};

}  // namespace test
