// Start-up: counts the opening, waits for the cloud copy, then opens the first stage on a first run and the
// main menu afterwards.
#pragma once
#include "engine/core/signal.hpp"
#include "engine/di/lifecycle.hpp"
#include "game/app/scene_model.hpp"
#include "game/play_games/play_games_controller.hpp"
#include "game/player/player_model.hpp"

namespace App {

class BootstrapController : public engine::IInitializable, public engine::IDisposable {
public:
    BootstrapController(Player::PlayerModel& player, SceneModel& sceneModel, PlayGames::PlayGamesController& playGames);
    void Initialize() override;
    void Dispose() override { _onLoadComplete.Reset(); }

private:
    void PlayGamesController_OnLoadComplete(bool isFirstRun);
    Player::PlayerModel& _player;
    SceneModel& _sceneModel;
    engine::Subscription _onLoadComplete;
};

}  // namespace App
