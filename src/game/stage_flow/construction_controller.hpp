// The stage scene's answer to the end of a play: the result dialog and fireworks at the camera when the stage
// is finished, the failure dialog when it is lost; the pause dialog, with its way to the garage, when the stored
// design gives no crane to play with; and the stage's clock, counted every frame.
#pragma once
#include <functional>
#include <string>

#include "engine/core/signal.hpp"
#include "engine/di/lifecycle.hpp"
#include "game/error/global_errors_model.hpp"
#include "game/player/player_model.hpp"

namespace StageFlow {

class FinishStageDlg;
class FailStageDlg;
class PauseConstructionDlg;
class StageTimeLimitController;

class ConstructionController : public engine::IInitializable, public engine::ITickable, public engine::IDisposable {
public:
    struct Views {
        // Each makes its dialog on first use; either may answer null (a scene without a UI catalogue).
        std::function<FinishStageDlg*()> FinishDlg;
        std::function<FailStageDlg*()> FailDlg;
        std::function<PauseConstructionDlg*()> PauseDlg;
        // Fireworks where the camera looks; none when empty.
        std::function<void()> Fireworks;
    };

    // `timeLimit` may be null (a stage without a time limit), and so may `errors` (no message channel).
    ConstructionController(Player::PlayerModel& player, Views views, StageTimeLimitController* timeLimit,
                           Error::GlobalErrorsModel* errors = nullptr);

    // The line logged when the result dialog opens, which the completion tests read:
    // "Stage finished: EasyLoading MostDeliveredCargo=3 TotalMoney=30.00", the count being every piece delivered
    // in this play (all kinds together) and the money what they paid.
    static std::string ResultLine(Stage::StageType stage, const Player::StageStatsModel* stats);

    void Initialize() override;
    void Tick() override;
    void Dispose() override;

private:
    void OnFinishStage(const Player::StageModel& model);
    void OnFailStage(const Player::StageModel& model);

    Player::PlayerModel& _player;
    Views _views;
    StageTimeLimitController* _timeLimit;
    Error::GlobalErrorsModel* _errors;
    bool _offerGarage = false;
    engine::Subscription _onFinish, _onFail, _onError;
};

}  // namespace StageFlow
