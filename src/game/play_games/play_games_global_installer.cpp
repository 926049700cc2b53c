#include "game/play_games/play_games_global_installer.hpp"

#include "game/play_games/play_games_controller.hpp"

namespace PlayGames {

void PlayGamesGlobalInstaller::Install(engine::Container& project, const std::filesystem::path&) {
    project.BindSingle<PlayGamesController>().NonLazy();
}

}  // namespace PlayGames
