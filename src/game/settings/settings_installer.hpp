// Binds the scene's settings controller (garage, stages and main menu).
#pragma once
#include "engine/di/container.hpp"

namespace Settings {

struct SettingsInstaller {
    // SettingsController, made at start, with the project's SettingsModel and the scene's AsyncProcessor.
    static void Install(engine::Container& scene);
};

}  // namespace Settings
