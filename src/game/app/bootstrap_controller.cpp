/*
 * Chooses the first scene once Play Games loading reports completion. The constructor must run
 * before that report, or no scene would be loaded from here.
 */
#include "game/app/bootstrap_controller.hpp"

namespace App {

BootstrapController::BootstrapController(Player::PlayerModel& player, SceneModel& sceneModel,
                                         PlayGames::PlayGamesController& playGames)
    : _player(player), _sceneModel(sceneModel) {
    // Subscribed before anything initialises: completion is raised once, possibly inside the first Initialize.
    _onLoadComplete =
        playGames.OnLoadComplete.Subscribe([this](bool isFirstRun) { PlayGamesController_OnLoadComplete(isFirstRun); });
}

void BootstrapController::Initialize() { _player.AddOpening(); }

// May run before Initialize has counted the opening, so it must not depend on that count.
void BootstrapController::PlayGamesController_OnLoadComplete(bool isFirstRun) {
    if (isFirstRun) {
        // Done before the scene load is requested.
        _player.FirstTimeRun();
        _sceneModel.Load(SceneType::Construction);
    } else {
        _sceneModel.Load(SceneType::MainMenu);
    }
}

}  // namespace App
