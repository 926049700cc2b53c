// Binds the game services, the saved-game access and the cloud-save controller for the whole run.
#pragma once
#include <filesystem>
#include <memory>

#include "engine/di/container.hpp"
#include "game/play_games/i_game_services.hpp"
#include "game/play_games/play_games_controller.hpp"

namespace PlayGames {

struct PlayGamesGlobalInstaller {
    // With the desktop services: saved games are files in `cloudDir` (empty: no cloud).
    static void Install(engine::Container& project, const std::filesystem::path& cloudDir,
                        PlayGamesController::Options options = {});
    // With any other services (a phone's, or a test's).
    static void Install(engine::Container& project, std::shared_ptr<IGameServices> services,
                        PlayGamesController::Options options = {});
};

}  // namespace PlayGames
