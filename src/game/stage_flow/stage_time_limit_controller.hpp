// The stage's time limit: game time spent in the stage, counted every frame until the stage is finished; once
// the time is up the stage is failed. A paused game (time scale 0) spends no time.
#pragma once
#include <functional>

#include "game/crane_control/i_stage_clock.hpp"

namespace StageFlow {

class StageTimeLimitController : public CraneControl::IStageClock {
public:
    using FailStage = std::function<void()>;

    // `timeLimit` in seconds; at most 0 means no limit (the clock never fails).
    StageTimeLimitController(float timeLimit, FailStage fail) : _timeLimit(timeLimit), _fail(std::move(fail)) {}

    bool HasTimeLimit() const override { return _timeLimit > 0; }
    float TimeLeft() const override { return _timeLimit - _inStageTime; }
    bool IsFailed() const override { return HasTimeLimit() && TimeLeft() <= 0; }
    float InStageTime() const { return _inStageTime; }
    bool IsStopped() const { return _stopOnStageFinish; }

    // One frame of `dt` game seconds: asks to fail the stage while the time is up, then counts the frame.
    void Tick(float dt);
    void StopOnStageFinish() { _stopOnStageFinish = true; }

private:
    float _timeLimit;
    FailStage _fail;
    float _inStageTime = 0;
    bool _stopOnStageFinish = false;
};

}  // namespace StageFlow
