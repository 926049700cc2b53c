/*
 * Binds the scene's SettingsController, created at start because its work lies in reacting to the
 * settings, not in being asked for by other code.
 */
#include "game/settings/settings_installer.hpp"

#include "game/app/async_processor.hpp"
#include "game/settings/settings_controller.hpp"

namespace Settings {

void SettingsInstaller::Install(engine::Container& scene) {
    scene
        .BindSingle<SettingsController>([](engine::Container& c) {
            return std::make_shared<SettingsController>(c.Resolve<SettingsModel>(), c.TryResolve<App::AsyncProcessor>(),
                                                        engine::Localization::Current());
        })
        .NonLazy();
}

}  // namespace Settings
