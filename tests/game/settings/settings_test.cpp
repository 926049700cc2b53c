/*
 * Checks how the sound and language choices are read from the prefs, changed, written back and
 * applied to the localization. A SettingsModel is built from the record under the key "Settings"
 * and rewrites that record at each switch, while a SettingsController carries the language over to
 * the Localization. Some tests use the model alone, others build the controller directly or go
 * through a project container with a scene container beneath it. In the container tests the record
 * must be stored before the model is first resolved.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "../../support/in_memory_prefs.hpp"
#include "../../support/log_capture.hpp"
#include "../../support/temp_dir.hpp"
#include "engine/core/log.hpp"
#include "engine/di/container.hpp"
#include "engine/localization/localization.hpp"
#include "engine/prefs/prefs.hpp"
#include "engine/scene/scene.hpp"
#include "game/app/async_processor.hpp"
#include "game/settings/settings_controller.hpp"
#include "game/settings/settings_global_installer.hpp"
#include "game/settings/settings_installer.hpp"
#include "game/settings/settings_model.hpp"

namespace {

namespace fs = std::filesystem;
using Settings::SettingsModel;

class SettingsTest : public ::testing::Test {
protected:
    // Some tests make a local Localization the current one. It dies with the test body, so the
    // pointer is cleared here before the next test can follow it.
    void TearDown() override { engine::Localization::SetCurrent(nullptr); }
    // String tables in English and Simplified Chinese.
    void LoadTables(engine::Localization& loc) {
        // Each file is closed at the end of its statement, before Load reads the directory. The
        // file names carry the locale codes that the tests select.
        std::ofstream(_strings / "en.json") << R"({"MainLocalizationTable":{"Ok":"Ok"}})";
        std::ofstream(_strings / "zh-Hans.json") << R"({"MainLocalizationTable":{"Ok":"好"}})";
        ASSERT_TRUE(loc.Load(_strings));
    }
    static bool HasWarning() { return support::LogCapture::Has(engine::LogLevel::Warning); }
    support::InMemoryPrefs _prefs;
    support::LogCapture _log;
    support::TempDir _strings{"strings"};
};

TEST_F(SettingsTest, ANewInstallPlaysSoundInTheSystemsLanguage) {
    auto settings = SettingsModel::FromStore();
    EXPECT_TRUE(settings->IsSoundOn());
    EXPECT_EQ(settings->LocaleCode(), "");
    // An empty code means that no language was chosen. The text is compared exactly, so renaming
    // or reordering the fields fails here.
    EXPECT_EQ(settings->ToRecordText(), R"({"_isSoundOn":true,"_localeCode":""})");
    EXPECT_FALSE(_prefs->HasKey("Settings"));  // reading writes nothing
    EXPECT_FALSE(HasWarning());                // every first start is like this: nothing to warn of
}

TEST_F(SettingsTest, EverySwitchIsAnnouncedAndStored) {
    SettingsModel settings;
    std::vector<std::string> seen;
    // Both listeners append to one list, so the final comparison also proves the order of the
    // announcements.
    auto a = settings.OnSoundSwitch.Subscribe([&](bool on) { seen.push_back(on ? "on" : "off"); });
    auto b = settings.OnLanguageChanged.Subscribe([&](const std::string& code) { seen.push_back(code); });
    settings.SwitchSound(false);
    // The record is written by the switch itself, with no separate save, and holds both fields
    // although only one changed.
    EXPECT_EQ(_prefs->GetString("Settings"), R"({"_isSoundOn":false,"_localeCode":""})");
    settings.SwitchLanguage("zh-Hans");
    EXPECT_EQ(_prefs->GetString("Settings"), R"({"_isSoundOn":false,"_localeCode":"zh-Hans"})");
    EXPECT_EQ(seen, (std::vector<std::string>{"off", "zh-Hans"}));

    auto next = SettingsModel::FromStore();  // the next run
    EXPECT_FALSE(next->IsSoundOn());
    EXPECT_EQ(next->LocaleCode(), "zh-Hans");
}

// Fields are judged one by one: a sound value of the wrong type falls back to true while the
// language beside it is kept, and a 5000-character code is dropped while the sound stays off. Text
// that is no JSON object gives both defaults.
TEST_F(SettingsTest, BadRecordsGiveTheDefaultsForWhatCannotBeRead) {
    struct Case {
        std::string text;
        bool soundOn;
        std::string code;
    };
    for (const auto& c :
         std::vector<Case>{{"", true, ""},
                           {"{\"_isSoundOn\":fal", true, ""},
                           {"[false]", true, ""},
                           {R"({"_isSoundOn":"no","_localeCode":"zh-Hans"})", true, "zh-Hans"},
                           {R"({"_isSoundOn":false,"_localeCode":7})", false, ""},
                           {R"({"_isSoundOn":false,"_localeCode":")" + std::string(5000, 'x') + "\"}", false, ""}}) {
        // Capturing starts again for every case, so that a warning from an earlier record does not
        // count for this one.
        engine::Log::StartCapture();
        _prefs->SetString("Settings", c.text);
        auto settings = SettingsModel::FromStore();
        EXPECT_EQ(settings->IsSoundOn(), c.soundOn) << c.text;
        EXPECT_EQ(settings->LocaleCode(), c.code) << c.text;
        EXPECT_TRUE(HasWarning()) << c.text;
        // Reading leaves even an unreadable record as it was; it is not replaced by the defaults.
        EXPECT_EQ(_prefs->GetString("Settings"), c.text);
    }
    SettingsModel withUnknownKeys(R"({"_isSoundOn":false,"_volume":3})");
    EXPECT_FALSE(withUnknownKeys.IsSoundOn());
}

TEST_F(SettingsTest, TheSettingsAreReadOncePerRun) {
    engine::Container project(nullptr, "Project");
    Settings::SettingsGlobalInstaller::Install(project);
    project.Build();
    auto& first = project.Resolve<SettingsModel>();
    first.SwitchSound(false);
    // Changes the record behind the model's back. A second read would turn the sound on again, so
    // the false below shows that the first model is still in use.
    _prefs->SetString("Settings", R"({"_isSoundOn":true,"_localeCode":""})");
    EXPECT_EQ(&project.Resolve<SettingsModel>(), &first);
    EXPECT_FALSE(project.Resolve<SettingsModel>().IsSoundOn());
}

TEST_F(SettingsTest, TheChosenLanguageIsAppliedOnceTheTablesAreReadyAndAtEveryChange) {
    engine::Localization loc;
    // The installers are not handed a localization, so it has to be made current before they run.
    engine::Localization::SetCurrent(&loc);
    _prefs->SetString("Settings", R"({"_isSoundOn":true,"_localeCode":"zh-Hans"})");

    engine::Container project(nullptr, "Project");
    Settings::SettingsGlobalInstaller::Install(project);
    project.Build();
    engine::Scene scene("MainMenu");
    // The scene container has the project as its parent, which lets the scene's controller share
    // the project's model.
    engine::Container c(&project, "MainMenu");
    c.BindInstance<App::AsyncProcessor>(scene.CreateEntity("AsyncProcessor").AddComponent<App::AsyncProcessor>());
    Settings::SettingsInstaller::Install(c);
    c.Build();
    project.Initialize();
    c.Initialize();

    scene.Sequences().Tick(0.02f, 0.02f);
    EXPECT_EQ(loc.SelectedLocale(), "en");  // the tables are not loaded yet
    LoadTables(loc);
    // The controller has been waiting since Initialize; this tick finds the tables loaded and
    // applies the stored code. Later switches take effect at once, without a tick.
    scene.Sequences().Tick(0.02f, 0.02f);
    EXPECT_EQ(loc.SelectedLocale(), "zh-Hans");
    EXPECT_EQ(loc.Get("MainLocalizationTable", "Ok"), "好");

    auto& settings = project.Resolve<SettingsModel>();
    settings.SwitchLanguage("en");
    EXPECT_EQ(loc.SelectedLocale(), "en");
    settings.SwitchLanguage("xx-Unknown");  // not among the languages: the selection stays
    EXPECT_EQ(loc.SelectedLocale(), "en");
    // An empty code names no language either, so English stays selected.
    settings.SwitchLanguage("");
    EXPECT_EQ(loc.SelectedLocale(), "en");

    c.Dispose();
    settings.SwitchLanguage("zh-Hans");  // the scene's controller is gone
    EXPECT_EQ(loc.SelectedLocale(), "en");
    // The model belongs to the project and outlives the scene's controller, so the switch is still
    // stored though nothing applied it.
    EXPECT_EQ(SettingsModel(_prefs->GetString("Settings")).LocaleCode(), "zh-Hans");
}

TEST_F(SettingsTest, ARunLanguageShowsUntilThePlayerSwitchesAndIsNeverStored) {
    engine::Localization loc;
    engine::Localization::SetCurrent(&loc);
    LoadTables(loc);
    const std::string stored = R"({"_isSoundOn":true,"_localeCode":"zh-Hans"})";
    _prefs->SetString("Settings", stored);
    engine::Container project(nullptr, "Project");
    // The second argument is the run language: it is shown in place of the stored zh-Hans but must
    // not reach the record.
    Settings::SettingsGlobalInstaller::Install(project, "en");
    project.Build();
    auto& settings = project.Resolve<SettingsModel>();
    for (int scene = 0; scene < 2; ++scene) {  // every scene start applies it again
        // Moves the selection away from the run language, so each pass proves that Initialize sets
        // it again.
        loc.SelectLocale("zh-Hans");
        // With the tables already loaded there is nothing to wait for, so the controller works
        // here with a null second argument and no tick.
        Settings::SettingsController controller(settings, nullptr, loc);
        controller.Initialize();
        EXPECT_EQ(loc.SelectedLocale(), "en");
        controller.Dispose();
    }
    EXPECT_EQ(_prefs->GetString("Settings"), stored);

    // The code equals the stored one, yet the switch still ends the run language. No controller is
    // listening now, so the next one has to apply the choice in Initialize.
    settings.SwitchLanguage("zh-Hans");
    Settings::SettingsController controller(settings, nullptr, loc);
    loc.SelectLocale("en");
    controller.Initialize();
    EXPECT_EQ(loc.SelectedLocale(), "zh-Hans");
    controller.Dispose();
}

TEST_F(SettingsTest, AStoredLanguageThatNoLongerExistsIsIgnored) {
    engine::Localization loc;
    LoadTables(loc);
    // Starts from Chinese rather than English, so that leaving the selection alone can be told
    // from falling back to English.
    loc.SelectLocale("zh-Hans");
    SettingsModel settings(R"({"_isSoundOn":true,"_localeCode":"fr"})");
    Settings::SettingsController controller(settings, nullptr, loc);
    controller.Initialize();
    EXPECT_EQ(loc.SelectedLocale(), "zh-Hans");
    controller.Dispose();
}

}  // namespace
