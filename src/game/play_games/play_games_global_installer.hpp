// Binds the cloud-save controller for the whole run.
#pragma once
#include <filesystem>

#include "engine/di/container.hpp"

namespace PlayGames {

struct PlayGamesGlobalInstaller {
    static void Install(engine::Container& project, const std::filesystem::path& cloudDir);
};

}  // namespace PlayGames
