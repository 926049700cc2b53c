// Binds the settings record for the whole run.
#pragma once
#include <string>

#include "engine/di/container.hpp"

namespace Settings {

struct SettingsGlobalInstaller {
    static constexpr const char* SAVE_KEY = "Settings";

    // SettingsModel, read from the store once (when first asked for); `runLanguage` (from the command line)
    // shows instead of the stored language for this run.
    static void Install(engine::Container& project, std::string runLanguage = {});
};

}  // namespace Settings
