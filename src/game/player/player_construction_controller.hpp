// Starts, finishes and fails the stage being played in the player record.
#pragma once
#include "engine/di/lifecycle.hpp"
#include "game/player/i_played_stage.hpp"
#include "game/player/player_model.hpp"

namespace Player {

class PlayerConstructionController : public engine::IInitializable {
public:
    PlayerConstructionController(PlayerModel& player, const IPlayedStage& stage) : _player(player), _stage(stage) {}

    // New results for the stage.
    void Initialize() override;
    // Marks the stage finished (stored and announced), then pays its prize, if any.
    void FinishCurrentStage();
    void FailCurrentStage();

private:
    PlayerModel& _player;
    const IPlayedStage& _stage;
};

}  // namespace Player
