#include "game/stage_flow/construction_controller.hpp"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/clock.hpp"
#include "engine/core/log.hpp"
#include "game/stage_flow/fail_stage_dlg.hpp"
#include "game/stage_flow/finish_stage_dlg.hpp"
#include "game/stage_flow/pause_construction_dlg.hpp"
#include "game/storage/storage_construction_load_model.hpp"
#include "game/stage_flow/stage_time_limit_controller.hpp"

namespace StageFlow {

ConstructionController::ConstructionController(Player::PlayerModel& player, Views views,
                                               StageTimeLimitController* timeLimit, Error::GlobalErrorsModel* errors)
    : _player(player), _views(std::move(views)), _timeLimit(timeLimit), _errors(errors) {}

void ConstructionController::Initialize() {
    // The crane is built after this: a design it cannot build is told on the message channel, and the pause
    // dialog then opens on the first frame, so the player is not left on a stage with nothing to drive.
    if (_errors)
        _onError = _errors->OnSetError.Subscribe([this](Error::ErrorType, const std::string& text) {
            if (text == Storage::StorageConstructionLoadModel::kCanNotLoadMsg) _offerGarage = true;
        });
    _onFinish = _player.OnFinishStage.Subscribe([this](const Player::StageModel& m) { OnFinishStage(m); });
    _onFail = _player.OnFailStage.Subscribe([this](const Player::StageModel& m) { OnFailStage(m); });
}

void ConstructionController::Tick() {
    if (_offerGarage) {
        _offerGarage = false;
        PauseConstructionDlg* dlg = _views.PauseDlg ? _views.PauseDlg() : nullptr;
        if (dlg && !dlg->IsOpened()) dlg->Show();
    }
    if (_timeLimit) _timeLimit->Tick(engine::Time().DeltaTime);
}

void ConstructionController::Dispose() {
    _onFinish.Reset();
    _onFail.Reset();
    _onError.Reset();
}

void ConstructionController::OnFinishStage(const Player::StageModel& model) {
    // The clock stops for good: playing on after the finish can no longer lose the stage.
    if (_timeLimit) _timeLimit->StopOnStageFinish();
    if (FinishStageDlg* dlg = _views.FinishDlg ? _views.FinishDlg() : nullptr) {
        dlg->SetStageModel(model);
        dlg->Show();
        engine::Log::Info("{}", ResultLine(model.StageType,
                                           _player.CurrentStageStats() ? &*_player.CurrentStageStats() : nullptr));
    }
    if (_views.Fireworks) _views.Fireworks();
}

std::string ConstructionController::ResultLine(Stage::StageType stage, const Player::StageStatsModel* stats) {
    int pieces = 0;
    if (stats) {
        const size_t n = std::min(stats->CargoTypes.size(), stats->CargoCnts.size());
        for (size_t i = 0; i < n; ++i) pieces += std::max(0, stats->CargoCnts[i]);
    }
    return fmt::format("Stage finished: {} MostDeliveredCargo={} TotalMoney={:.2f}", Stage::ToString(stage), pieces,
                       stats ? stats->TotalMoney : 0.f);
}

void ConstructionController::OnFailStage(const Player::StageModel& model) {
    FailStageDlg* dlg = _views.FailDlg ? _views.FailDlg() : nullptr;
    if (!dlg || dlg->IsOpened()) return;
    dlg->SetStageModel(model);
    dlg->Show();
}

}  // namespace StageFlow
