/*
 * Binds the player record for a scene and, outside start-up, the controllers that react to it and
 * to the back key. The factories run when the container makes each object, so they look up
 * optional collaborators at that point.
 */
#include "game/player/player_installer.hpp"

#include <string_view>

#include "game/play_games/play_games_controller.hpp"
#include "game/player/player_controller.hpp"
#include "game/player/player_esc_controller.hpp"
#include "game/player/player_model.hpp"

namespace Player {

// The installer's header repeats the key as its own literal; this stops the build if the two ever
// differ.
static_assert(std::string_view(PlayerInstaller::SAVE_KEY) == PlayerModel::SAVE_KEY);

void PlayerInstaller::Install(engine::Container& scene, App::SceneType sceneType, EscToggleFactory escToggle) {
    scene.BindSingle<PlayerModel>([](engine::Container& c) {
        auto model = PlayerModel::FromStore();
        // Start-up reads the record before the cloud is consulted; a restored copy must not be overwritten
        // by this older one when start-up next writes.
        if (auto* playGames = c.TryResolve<PlayGames::PlayGamesController>())
            model->ReloadOn(playGames->OnPlayerModelRestored);
        return model;
    });
    // Start-up gets the record alone, so no PlayerController saves it or uploads it there.
    if (sceneType == App::SceneType::Bootstrap) return;

    scene
        .BindSingle<PlayerController>([](engine::Container& c) {
            PlayerController::Settings settings;
            // May be null, in which case the controller skips uploads.
            settings.PlayGames = c.TryResolve<PlayGames::PlayGamesController>();
            return std::make_shared<PlayerController>(c.Resolve<PlayerModel>(), std::move(settings));
        })
        .NonLazy();
    scene
        .BindSingle<PlayerEscController>([sceneType, escToggle](engine::Container& c) {
            // Without a factory the toggle is empty, which Tick checks for.
            return std::make_shared<PlayerEscController>(
                sceneType, escToggle ? escToggle(c) : PlayerEscController::ToggleDialog{});
        })
        .NonLazy();
}

}  // namespace Player
