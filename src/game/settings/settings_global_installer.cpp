#include "game/settings/settings_global_installer.hpp"

namespace Settings {
// Stand-in: the settings record is bound here once it exists.
void SettingsGlobalInstaller::Install(engine::Container&) {}
}  // namespace Settings
