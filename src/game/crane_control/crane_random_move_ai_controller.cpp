/*
 * Drives the demonstration crane with three independent timers, for driving, winding and dropping
 * cargo. Each runs to a randomly drawn limit, then draws a new one and restarts from 0. The
 * constructor makes the first draws, so the first Tick already has axes to send.
 */
#include "game/crane_control/crane_random_move_ai_controller.hpp"

#include <cmath>

#include "game/crane/i_crane_commands.hpp"
#include "game/crane_control/i_crane_position.hpp"

namespace CraneControl {

namespace {
float Draw(engine::Rng& rng, const Core::MinMaxFloat& range) { return rng.Range(range.Min, range.Max); }
}  // namespace

CraneRandomMoveAiController::CraneRandomMoveAiController(Crane::ICraneCommands& crane, const ICranePosition& position,
                                                         engine::Rng& rng)
    : _crane(crane), _position(position), _rng(rng) {
    ChooseMove();
    ChooseLift();
    _dropCargoMaxWaitTime = Draw(_rng, kDropCargoWaitTimeRange);
}

void CraneRandomMoveAiController::ChooseMove() {
    _moveAxis = Draw(_rng, kMoveAxisRange);
    // Towards the limit it is farther from: the crane swings about the middle of the menu's ground.
    const float x = _position.CraneX();
    // If the limits were -10 and 10 and the crane stood at 4, it would have 6 to go right and 14
    // left, so a positive draw is negated and it heads left.
    const bool farFromRight = std::fabs(kMoveXBounds.Max - x) > std::fabs(x - kMoveXBounds.Min);
    if (!farFromRight) _moveAxis = -_moveAxis;
    _maxMoveTime = Draw(_rng, kMaxMoveTimeRange);
    _moveTime = 0;
}

void CraneRandomMoveAiController::ChooseLift() {
    // Up after down and down after up; the first winds down.
    const float magnitude = Draw(_rng, kLiftAxisRange);
    _liftAxis = _liftAxis >= 0 ? -magnitude : magnitude;
    _maxLiftTime = Draw(_rng, kMaxLiftTimeRange);
    _liftTime = 0;
}

void CraneRandomMoveAiController::Tick(float dt) {
    // Sent before the timer is checked, so a newly chosen axis reaches the crane on the next Tick.
    _crane.Move(_moveAxis);
    if (_moveTime >= _maxMoveTime) ChooseMove();
    _moveTime += dt;

    _crane.Lift(_liftAxis);
    if (_liftTime > _maxLiftTime) ChooseLift();
    _liftTime += dt;

    if (_dropCargoWaitTime > _dropCargoMaxWaitTime) {
        _crane.DropCargo();
        _dropCargoMaxWaitTime = Draw(_rng, kDropCargoWaitTimeRange);
        _dropCargoWaitTime = 0;
    }
    _dropCargoWaitTime += dt;
}

}  // namespace CraneControl
