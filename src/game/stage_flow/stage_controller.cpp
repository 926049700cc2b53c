/*
 * Holds the state of one play and keeps it in step with the player record. Generate sets the start
 * position; Finish and Fail call out to the record, whose signals come back through the
 * constructor's subscriptions and set the same flags. The flags are never cleared, so a second
 * finish or failure has no effect whichever way it arrives.
 */
#include "game/stage_flow/stage_controller.hpp"

#include "engine/core/log.hpp"

namespace StageFlow {

StageController::StageController(const Stage::StageLayout& layout, Stage::StagePlayerStart& start,
                                 Player::PlayerModel& player, Actions actions, bool testMode)
    : _layout(layout), _start(start), _player(player), _actions(std::move(actions)), _testMode(testMode) {
    // Whoever finishes the stage through the record, this play counts as finished from then on.
    _onFinishStage = _player.OnFinishStage.Subscribe([this](const Player::StageModel& m) {
        if (m.StageType == PlayedStageType()) MarkFinished();
    });
    _onFailStage = _player.OnFailStage.Subscribe([this](const Player::StageModel& m) {
        if (m.StageType == PlayedStageType()) _failed = true;
    });
}

void StageController::Dispose() {
    _onFinishStage.Reset();
    _onFailStage.Reset();
}

void StageController::Generate() {
    if (_testMode) {
        for (const Stage::CheckpointRecord& c : _layout.Checkpoints)
            if (c.IsTestTeleport) {
                // The first test teleport in layout order wins over stored progress; without one,
                // the stored checkpoints below still apply.
                _start.MoveTo(c.Position);
                return;
            }
    }
    const std::vector<Player::CheckpointModel>& stored = _player.CheckpointsData();
    // Searches from the newest entry back and skips ids the layout no longer has: with 1, 2, 3
    // stored and 3 gone, play resumes at 2.
    for (auto it = stored.rbegin(); it != stored.rend(); ++it) {
        if (it->StageType != PlayedStageType()) continue;
        for (const Stage::CheckpointRecord& c : _layout.Checkpoints)
            if (c.Id == it->Id) {
                _start.MoveTo(c.Position);
                engine::Log::Info("Stage '{}' resumes at checkpoint {}", _layout.Info.Name, c.Id);
                return;
            }
    }
}

void StageController::MarkFinished() {
    if (_finished) return;
    // Set before the signal, so a listener that calls Finish gets false and cannot raise it again.
    _finished = true;
    OnFinished();
}

bool StageController::Finish() {
    if (_finished) return false;
    if (_actions.FinishCurrentStage) _actions.FinishCurrentStage();
    MarkFinished();  // already done when the record announced it
    return true;
}

bool StageController::Fail() {
    if (_failed) return false;
    // Set before the action, so a call that comes back in while it runs is turned away.
    _failed = true;
    if (_actions.FailCurrentStage) _actions.FailCurrentStage();
    return true;
}

}  // namespace StageFlow
