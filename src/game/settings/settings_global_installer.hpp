// Binds the settings record for the whole run.
#pragma once
#include "engine/di/container.hpp"

namespace Settings {

struct SettingsGlobalInstaller {
    static constexpr const char* SAVE_KEY = "Settings";

    // SettingsModel, read from the store once (when first asked for).
    static void Install(engine::Container& project);
};

}  // namespace Settings
