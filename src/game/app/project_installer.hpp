// The project-wide composition, built once at start-up: catalogues and the services of the whole run.
#pragma once
#include <filesystem>
#include <string>

#include "engine/di/container.hpp"
#include "engine/scene/scene_manager.hpp"

namespace App {

struct ProjectInstaller {
    // `runLanguage`: the language asked for on the command line, empty for the stored choice.
    // `storeRecreated`: the preference store was started afresh at this start (its file was damaged), so the
    // cloud's crane design is restored too.
    static void Install(engine::Container& project, engine::SceneManager& scenes, const std::filesystem::path& cloudDir,
                        const std::string& runLanguage = {}, bool storeRecreated = false);
};

// Registers the four scenes with the installers each one holds.
void RegisterScenes(engine::SceneManager& scenes);

}  // namespace App
