/*
 * Passes the played stage's type and prize on to the player record.
 */
#include "game/player/player_construction_controller.hpp"

namespace Player {

void PlayerConstructionController::Initialize() { _player.StartStage(_stage.PlayedStageType()); }

void PlayerConstructionController::FinishCurrentStage() {
    _player.FinishStage(_stage.PlayedStageType());
    float prize = _stage.MoneyPrize();
    // A stage without a prize skips AddMoney, and with it another write and money announcement.
    if (prize > 0) _player.AddMoney(prize);
}

void PlayerConstructionController::FailCurrentStage() { _player.FailStage(_stage.PlayedStageType()); }

}  // namespace Player
