// The player's settings: sound on or off and the chosen language. One record in the preference store under
// "Settings", read once per run and written at every change.
#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/signal.hpp"

namespace Settings {

class SettingsModel {
public:
    // Language codes are short ("en", "zh-Hans"); a longer stored text is damage.
    static constexpr std::size_t kMaxLocaleCodeLength = 64;

    // A new record: sound on, no language chosen.
    SettingsModel() = default;
    // The record of a stored text; an empty or unreadable text gives a new record, a value of the wrong
    // kind keeps the new record's value, each with a warning.
    explicit SettingsModel(std::string_view storedText);
    // The record stored under "Settings", or a new one.
    static std::shared_ptr<SettingsModel> FromStore();

    SettingsModel(const SettingsModel&) = delete;
    SettingsModel& operator=(const SettingsModel&) = delete;

    bool IsSoundOn() const { return _isSoundOn; }
    // Empty: the localisation system's own choice.
    const std::string& LocaleCode() const { return _localeCode; }
    // A language asked for on the command line shows for this run only; it is never stored, and the
    // player's own switch in the game wins over it from then on.
    void SetRunLanguage(std::string code) { _runLanguage = std::move(code); }
    const std::string& LanguageToShow() const { return _runLanguage.empty() ? _localeCode : _runLanguage; }

    void SwitchSound(bool isOn);
    void SwitchLanguage(const std::string& code);

    std::string ToRecordText() const;

    engine::Signal<bool> OnSoundSwitch;
    engine::Signal<const std::string&> OnLanguageChanged;

private:
    void Save();

    bool _isSoundOn = true;
    std::string _localeCode;
    std::string _runLanguage;
};

}  // namespace Settings
