/*
 * Binds one SettingsModel for the project, loaded from the store on first request and given the
 * run's language before anyone receives it.
 */
#include "game/settings/settings_global_installer.hpp"

#include "game/settings/settings_model.hpp"

namespace Settings {

void SettingsGlobalInstaller::Install(engine::Container& project, std::string runLanguage) {
    project.BindSingle<SettingsModel>([runLanguage = std::move(runLanguage)](engine::Container&) {
        auto settings = SettingsModel::FromStore();
        settings->SetRunLanguage(runLanguage);
        return settings;
    });
}

}  // namespace Settings
