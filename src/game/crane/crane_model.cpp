/*
 * Passes the player's input on to the crane's engines and announces changes of state. Engines
 * register first; after that the drive axis reaches every move model, while the winch axis and the
 * drop reach only the selected lift model. Start and stop signals are raised on changes alone:
 * axes 0, 0.5, 0.8, 0 give one start and one stop.
 */
#include "game/crane/crane_model.hpp"

#include <cmath>

#include "game/crane/crane_part.hpp"

namespace Crane {

namespace {
// Below this the stick counts as let go.
constexpr float kDeadZone = 1e-3f;
}  // namespace

// The pointer is not owned; the model must stay alive while commands can arrive.
void CraneModel::AddMoveModel(CraneBaseMoveModel& model) { _moves.push_back(&model); }

void CraneModel::AddLiftModel(CranePartLiftModel& model) {
    _lifts.push_back(&model);
    _cargoEvents.push_back(model.OnPickUpCargo.Subscribe([this](void*) { OnControlsStateChanged(); }));
    _cargoEvents.push_back(
        model.OnDropCargo.Subscribe([this](const std::vector<void*>&) { OnControlsStateChanged(); }));
    // Only the first engine is switched on here. The force flag makes it announce its state even
    // if it already counts as active.
    if (_liftEngineId < 0) {
        _liftEngineId = 0;
        model.SetActive(true, true);
    }
    OnControlsStateChanged();
}

void CraneModel::Move(float axis) {
    // NaN fails every comparison, so without this it would slip past the dead zone and reach the
    // engines.
    if (!std::isfinite(axis)) axis = 0;
    if (std::fabs(axis) < kDeadZone) {
        for (CraneBaseMoveModel* m : _moves) m->StopMove();
        if (_isMoving) {
            _isMoving = false;
            OnStopMoving();
        }
        return;
    }
    for (CraneBaseMoveModel* m : _moves) m->Move(axis);
    if (!_isMoving) {
        _isMoving = true;
        OnStartMoving();
    }
}

void CraneModel::Lift(float axis) {
    if (!std::isfinite(axis)) axis = 0;
    CranePartLiftModel* current = LiftModel(_liftEngineId);
    if (std::fabs(axis) < kDeadZone) {
        if (current) current->StopLift();
        if (_isLifting) {
            _isLifting = false;
            OnStopLifting();
        }
        return;
    }
    if (current) current->Lift(axis);
    if (!_isLifting) {
        _isLifting = true;
        OnStartLifting();
    }
}

void CraneModel::DropCargo() {
    if (CranePartLiftModel* current = LiftModel(_liftEngineId)) current->DropCargo();
}

void CraneModel::SelectLiftEngine(int number) {
    if (number < 0 || number >= int(_lifts.size()) || number == _liftEngineId) return;
    if (CranePartLiftModel* old = LiftModel(_liftEngineId)) {
        // Stopped before the switch, since later Lift calls, the stop included, go to the new
        // engine only.
        old->StopLift();
        old->SetActive(false);
    }
    _liftEngineId = number;
    _lifts[size_t(number)]->SetActive(true);
    OnControlsStateChanged();
}

bool CraneModel::CurrentEngineHasCargo() const {
    CranePartLiftModel* current = LiftModel(_liftEngineId);
    return current && current->HaveCargo();
}

// Gives null for a number out of range, including the -1 that stands until an engine is added; the
// callers rely on that.
CranePartLiftModel* CraneModel::LiftModel(int number) const {
    return number >= 0 && number < int(_lifts.size()) ? _lifts[size_t(number)] : nullptr;
}

}  // namespace Crane
