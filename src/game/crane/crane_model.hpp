// The crane's switchboard: the drive axis goes to every base, the winch axis and the drop to the lifting engine
// the player has chosen (numbered in creation order from 0), and what the controls show is announced.
#pragma once
#include <vector>

#include "engine/core/signal.hpp"
#include "game/crane/i_crane_commands.hpp"

namespace Crane {

class CraneBaseMoveModel;
class CranePartLiftModel;

class CraneModel : public ICraneCommands {
public:
    void AddMoveModel(CraneBaseMoveModel& model);
    // The first engine added becomes the current one.
    void AddLiftModel(CranePartLiftModel& model);

    void Move(float axis) override;
    void Lift(float axis) override;
    void DropCargo() override;
    void SelectLiftEngine(int number) override;
    int LiftEnginesCount() const override { return int(_lifts.size()); }
    int CurrentLiftEngine() const override { return _liftEngineId; }
    bool CurrentEngineHasCargo() const override;

    bool IsMoving() const { return _isMoving; }
    bool IsLifting() const { return _isLifting; }
    int MoveModelsCount() const { return int(_moves.size()); }
    CranePartLiftModel* LiftModel(int number) const;

    engine::Signal<> OnStartMoving, OnStopMoving, OnStartLifting, OnStopLifting;

private:
    std::vector<CraneBaseMoveModel*> _moves;
    std::vector<CranePartLiftModel*> _lifts;
    std::vector<engine::Subscription> _cargoEvents;
    int _liftEngineId = -1;
    bool _isMoving = false, _isLifting = false;
};

}  // namespace Crane
