/*
 * Registers three bindings for the whole run that build on one another: the services instance, the
 * saved-game access made from it, and the controller made from both. The overload taking a
 * directory only wraps it in folder-backed services and forwards, so either way in gives the same
 * set.
 */
#include "game/play_games/play_games_global_installer.hpp"

#include "game/play_games/cloud_save_system.hpp"
#include "game/play_games/local_folder_game_services.hpp"
#include "game/play_games/play_games_controller.hpp"

namespace PlayGames {

void PlayGamesGlobalInstaller::Install(engine::Container& project, const std::filesystem::path& cloudDir,
                                       PlayGamesController::Options options) {
    Install(project, std::make_shared<LocalFolderGameServices>(cloudDir), std::move(options));
}

void PlayGamesGlobalInstaller::Install(engine::Container& project, std::shared_ptr<IGameServices> services,
                                       PlayGamesController::Options options) {
    project.BindInstance<IGameServices>(std::move(services));
    project
        .BindSingle<CloudSaveSystem>(
            [](engine::Container& c) { return std::make_shared<CloudSaveSystem>(c.Resolve<IGameServices>()); })
        .NonLazy();
    // The lambda owns the options because it runs when the container makes the controller, not
    // while Install's parameter is being filled.
    project
        .BindSingle<PlayGamesController>([options = std::move(options)](engine::Container& c) {
            return std::make_shared<PlayGamesController>(c.Resolve<IGameServices>(), c.Resolve<CloudSaveSystem>(),
                                                         options);
        })
        .NonLazy();
}

}  // namespace PlayGames
