/*
 * Keeps the localisation system's locale in step with the settings record. Initialize subscribes
 * to language changes and then applies the current language, either after a scheduled wait for the
 * string tables or at once when they are ready. Both routes end in ApplyLanguage, and Dispose
 * stops both.
 */
#include "game/settings/settings_controller.hpp"

#include "engine/core/log.hpp"
#include "game/app/async_processor.hpp"

namespace Settings {

SettingsController::SettingsController(SettingsModel& settings, App::AsyncProcessor* processor,
                                       engine::Localization& localization)
    : _settings(settings), _processor(processor), _localization(localization) {}

void SettingsController::Initialize() {
    _onLanguageChanged = _settings.OnLanguageChanged.Subscribe(
        [this](const std::string& code) { SettingsModel_OnLanguageChanged(code); });
    if (_processor != nullptr) {
        // LanguageToShow is read when the wait ends, not when it starts, so a switch made in the
        // meantime is the one applied.
        _waitForTables =
            _processor->Run(engine::Sequence().WaitUntil([this] { return _localization.IsReady(); }).Then([this] {
                ApplyLanguage(_localization, _settings.LanguageToShow());
            }));
    } else if (_localization.IsReady()) {
        ApplyLanguage(_localization, _settings.LanguageToShow());
    } else {
        engine::Log::Warning(
            "The string tables are not ready and the scene has no AsyncProcessor; the chosen "
            "language is applied at its next change");
    }
}

void SettingsController::Dispose() {
    // The waiting sequence and the subscription both capture this controller, so neither may
    // outlast it.
    _waitForTables.Cancel();
    _onLanguageChanged.Reset();
}

void SettingsController::SettingsModel_OnLanguageChanged(const std::string& code) {
    ApplyLanguage(_localization, code);
}

void SettingsController::ApplyLanguage(engine::Localization& localization, const std::string& code) {
    // Empty means no language was chosen, so the localisation system's own selection stands and no
    // warning is due.
    if (code.empty()) return;
    for (const auto& locale : localization.AvailableLocales()) {
        if (locale.Code == code) {
            localization.SelectLocale(code);
            return;
        }
    }
    engine::Log::Warning("The chosen language \"{}\" is not available; the language stays \"{}\"", code,
                         localization.SelectedLocale());
}

}  // namespace Settings
