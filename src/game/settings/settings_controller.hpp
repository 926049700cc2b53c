// Applies the chosen language at each scene start, once the string tables are ready, and at every change.
#pragma once
#include <string>

#include "engine/core/signal.hpp"
#include "engine/di/lifecycle.hpp"
#include "engine/localization/localization.hpp"
#include "engine/scene/scheduler.hpp"
#include "game/settings/settings_model.hpp"

namespace App {
class AsyncProcessor;
}

namespace Settings {

class SettingsController : public engine::IInitializable, public engine::IDisposable {
public:
    // `processor` runs the wait for the string tables; without one the language is applied only if they
    // are ready already.
    SettingsController(SettingsModel& settings, App::AsyncProcessor* processor, engine::Localization& localization);

    void Initialize() override;
    void Dispose() override;

    // Selects the available language whose code is `code`; an empty or unknown code changes nothing.
    static void ApplyLanguage(engine::Localization& localization, const std::string& code);

private:
    void SettingsModel_OnLanguageChanged(const std::string& code);

    SettingsModel& _settings;
    App::AsyncProcessor* _processor;
    engine::Localization& _localization;
    engine::Subscription _onLanguageChanged;
    engine::SequenceHandle _waitForTables;
};

}  // namespace Settings
