/*
 * Counts stage time until stopped, testing the limit before adding the tick, so the tick that uses
 * up the time fails the stage on the next one.
 */
#include "game/stage_flow/stage_time_limit_controller.hpp"

namespace StageFlow {

void StageTimeLimitController::Tick(float dt) {
    if (_stopOnStageFinish || !HasTimeLimit()) return;
    if (TimeLeft() <= 0 && _fail) _fail();
    if (dt > 0) _inStageTime += dt;
}

}  // namespace StageFlow
