// Binds the settings record for the whole run.
#pragma once
#include "engine/di/container.hpp"

namespace Settings {

struct SettingsGlobalInstaller {
    static void Install(engine::Container& project);
};

}  // namespace Settings
