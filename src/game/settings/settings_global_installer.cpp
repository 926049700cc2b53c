#include "game/settings/settings_global_installer.hpp"

#include "game/settings/settings_model.hpp"

namespace Settings {

void SettingsGlobalInstaller::Install(engine::Container& project) {
    project.BindSingle<SettingsModel>([](engine::Container&) { return SettingsModel::FromStore(); });
}

}  // namespace Settings
