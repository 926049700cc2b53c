/*
 * Loads, changes and saves the player's settings as one small JSON record. FromStore picks between
 * defaults and the parsing constructor, and each switch updates its field, signals listeners and
 * then writes the whole record.
 */
#include "game/settings/settings_model.hpp"

#include "engine/core/log.hpp"
#include "engine/json/json.hpp"
#include "engine/prefs/prefs.hpp"
#include "game/settings/settings_global_installer.hpp"

namespace Settings {

namespace {
constexpr const char* kWhat = "Settings record";
}

SettingsModel::SettingsModel(std::string_view storedText) {
    if (storedText.empty()) {
        engine::Log::Warning("{} is empty; starting a new one", kWhat);
        return;
    }
    std::string error;
    auto json = engine::ParseJson(storedText, &error);
    // Valid JSON of another shape, such as an array, is refused as well; the error text is then
    // empty and the message leaves out the colon.
    if (!json || !json->is_object()) {
        engine::Log::Warning("{} is not a JSON object{}{}; starting a new one", kWhat, error.empty() ? "" : ": ",
                             error);
        return;
    }
    // Each field is checked separately, so a damaged sound value does not cost the player the
    // stored language.
    if (!engine::ReadBool(*json, "_isSoundOn", _isSoundOn))
        engine::Log::Warning("{}: _isSoundOn is not true or false; sound stays on", kWhat);
    std::string code;
    // The text is read into a local first, so a code of 65 characters or more never reaches
    // _localeCode.
    if (!engine::ReadString(*json, "_localeCode", code) || code.size() > kMaxLocaleCodeLength)
        engine::Log::Warning("{}: _localeCode is not a language code; the default language is used", kWhat);
    else
        _localeCode = std::move(code);
}

std::shared_ptr<SettingsModel> SettingsModel::FromStore() {
    auto& prefs = engine::Prefs::Current();
    if (!prefs.HasKey(SettingsGlobalInstaller::SAVE_KEY)) {
        // Every first start has none: nothing is wrong.
        engine::Log::Info("No settings are stored under \"{}\"; starting with the defaults",
                          SettingsGlobalInstaller::SAVE_KEY);
        return std::make_shared<SettingsModel>();
    }
    return std::make_shared<SettingsModel>(prefs.GetString(SettingsGlobalInstaller::SAVE_KEY));
}

void SettingsModel::SwitchSound(bool isOn) {
    _isSoundOn = isOn;
    OnSoundSwitch(isOn);
    Save();
}

void SettingsModel::SwitchLanguage(const std::string& code) {
    _runLanguage.clear();
    _localeCode = code;
    OnLanguageChanged(_localeCode);
    Save();
}

// The run language is left out: with "de" stored and "en" given for the run, switching the sound
// still saves "de".
std::string SettingsModel::ToRecordText() const {
    engine::Json j = engine::Json::object();
    j["_isSoundOn"] = _isSoundOn;
    j["_localeCode"] = _localeCode;
    return engine::Dump(j);
}

void SettingsModel::Save() { engine::Prefs::Current().SetString(SettingsGlobalInstaller::SAVE_KEY, ToRecordText()); }

}  // namespace Settings
