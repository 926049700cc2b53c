/*
 * Checks how string files become the texts a player sees. Load reads one JSON file per language
 * from a folder and reports problems through the log, SelectLocale picks the language, and Get and
 * Exists look a key up in a table, falling back to English and then to the key itself. Most tests
 * write small files into a temporary folder, load them and then look at both the answers and the
 * captured log lines. The current instance is shared by the whole process, so the test that sets
 * it also clears it.
 */
#include "engine/localization/localization.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>

#include "../../support/log_capture.hpp"
#include "../../support/temp_dir.hpp"
#include "engine/core/log.hpp"

namespace fs = std::filesystem;
using engine::Localization;

namespace {

// Gives each test its own log capture and its own folder, so neither messages nor files carry over
// from one test to the next.
class LocalizationTest : public ::testing::Test {
protected:
    void Write(const std::string& code, const std::string& text) { _folder.Write(code + ".json", text); }
    static std::vector<std::string> Lines(engine::LogLevel level) { return support::LogCapture::Lines(level); }

    support::LogCapture _log;
    support::TempDir _folder{"strings"};
};

TEST_F(LocalizationTest, ShippedStringFilesLoadCleanlyAndAreFullyTranslated) {
    Localization strings;
    EXPECT_TRUE(strings.Load(fs::path(WINCHWORKS_SOURCE_ASSETS) / "strings"));
    // Compared with an empty list rather than tested with empty(), so that a failure prints the
    // offending lines.
    EXPECT_EQ(Lines(engine::LogLevel::Error), std::vector<std::string>{});
    EXPECT_EQ(Lines(engine::LogLevel::Warning), std::vector<std::string>{});  // no text falls back to English
    ASSERT_EQ(strings.AvailableLocales().size(), Localization::SupportedLocales().size());
    for (const char* key : {"Day", "Days", "Hour", "Hours", "Minute", "Minutes", "Second", "Seconds", "Loading", "Ok",
                            "Cancel", "Back"}) {
        for (const auto& locale : strings.AvailableLocales()) {
            ASSERT_TRUE(strings.SelectLocale(locale.Code));
            // Exists also accepts a text borrowed from English, so it is the empty warning list
            // above that shows the translations are complete.
            EXPECT_TRUE(strings.Exists(Localization::kMainTable, key)) << locale.Code << " " << key;
        }
    }
    ASSERT_TRUE(strings.SelectLocale("zh-Hans"));
    EXPECT_EQ(strings.Get(Localization::kMainTable, "Cancel"), "取消");
}

TEST_F(LocalizationTest, FallsBackToEnglishThenToTheKeyAndTreatsEmptyAsMissing) {
    Write("en", R"({"MainLocalizationTable":{"Both":"Both EN","EnOnly":"EN only","ZhEmpty":"EN text","EnEmpty":"",
                    "AllEmpty":""},"StagesLocalizationTable":{"Hill":"Hill"}})");
    Write("zh-Hans", R"({"MainLocalizationTable":{"Both":"两者","ZhEmpty":"","EnEmpty":"只有中文","AllEmpty":""}})");
    Localization strings;
    ASSERT_TRUE(strings.Load(_folder));
    ASSERT_TRUE(strings.SelectLocale("zh-Hans"));
    // Untranslated texts are not errors, but the translator hears of them.
    EXPECT_EQ(Lines(engine::LogLevel::Error), std::vector<std::string>{});
    // EnEmpty and AllEmpty are not counted: English has no text for them either, so there is
    // nothing for the translation to lack.
    EXPECT_TRUE(engine::Log::HasLineContaining("lacks 3 English entries"));  // EnOnly, ZhEmpty, Hill

    struct Case {
        const char* table;
        const char* key;
        const char* text;
        // Needed beside the text because Get answers a missing entry with its key, which by itself
        // looks like any other text.
        bool exists;
    };
    const Case cases[] = {
        {"MainLocalizationTable", "Both", "两者", true},
        {"MainLocalizationTable", "EnOnly", "EN only", true},
        {"MainLocalizationTable", "ZhEmpty", "EN text", true},
        {"MainLocalizationTable", "EnEmpty", "只有中文", true},
        {"MainLocalizationTable", "AllEmpty", "AllEmpty", false},
        {"MainLocalizationTable", "Nowhere", "Nowhere", false},
        {"StagesLocalizationTable", "Hill", "Hill", true},  // the whole table is English only
        {"NoSuchTable", "Both", "Both", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(strings.Get(c.table, c.key), c.text) << c.table << "/" << c.key;
        EXPECT_EQ(strings.Exists(c.table, c.key), c.exists) << c.table << "/" << c.key;
    }
    EXPECT_TRUE(strings.SelectLocale("en"));
    // The Chinese file does have a text for this key, so borrowing works in one direction only.
    EXPECT_EQ(strings.Get("MainLocalizationTable", "EnEmpty"), "EnEmpty");  // English never borrows
    EXPECT_FALSE(strings.Exists("MainLocalizationTable", "EnEmpty"));
}

TEST_F(LocalizationTest, BadStringFilesNameTheFileAndTheEntry) {
    const std::string goodEn = R"({"MainLocalizationTable":{"Ok":"OK","Got":"Got {0} of {1}"}})";
    const std::string goodZh = R"({"MainLocalizationTable":{"Ok":"确定","Got":"{0}/{1}"}})";
    struct Case {
        const char* what;
        // An empty optional means the file is not written at all, which is how the first case gets
        // its missing file.
        std::optional<std::string> en, zh;
        const char* file;
        const char* entry;
    };
    // Each case spoils one thing in one file. Entries that the Chinese file merely lacks, such as
    // Num or Got in some of these cases, must not add to the error count.
    const Case cases[] = {
        {"missing file", goodEn, std::nullopt, "zh-Hans.json", "cannot be read"},
        {"not JSON", goodEn, std::string(R"({"MainLocalizationTable":{"Ok":"确定",}})"), "zh-Hans.json",
         "not valid JSON"},
        {"not an object", std::string("[]"), goodZh, "en.json", "object of tables"},
        {"unknown table", goodEn, std::string(R"({"MainLocalisationTable":{}})"), "zh-Hans.json",
         "MainLocalisationTable"},
        {"table not an object", std::string(R"({"MainLocalizationTable":["OK"]})"), goodZh, "en.json",
         "MainLocalizationTable"},
        {"text not a string", std::string(R"({"MainLocalizationTable":{"Ok":"OK","Got":"Got {0} of {1}","Num":5}})"),
         goodZh, "en.json", "MainLocalizationTable/Num"},
        {"key not in English", goodEn, std::string(R"({"MainLocalizationTable":{"Ok":"确定","Okay":"好"}})"),
         "zh-Hans.json", "MainLocalizationTable/Okay"},
        {"placeholder lost", goodEn, std::string(R"({"MainLocalizationTable":{"Ok":"确定","Got":"{0}"}})"),
         "zh-Hans.json", "MainLocalizationTable/Got"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears what the previous case wrote, or the missing file would be found after all.
        // Removing a file that is not there is no error.
        fs::remove(_folder / "en.json");
        fs::remove(_folder / "zh-Hans.json");
        if (c.en) Write("en", *c.en);
        if (c.zh) Write("zh-Hans", *c.zh);
        // Capture starts anew for every case, since the count below must cover this case's errors
        // only.
        engine::Log::StartCapture();

        Localization strings;
        EXPECT_FALSE(strings.Load(_folder));
        EXPECT_TRUE(strings.IsReady());  // the game goes on with what could be read
        auto errors = Lines(engine::LogLevel::Error);
        // When en.json is "[]" or its table is an array, the Chinese keys have no English partner
        // left. One error is still expected: the cause is reported, not each key that suffers from
        // it.
        ASSERT_EQ(errors.size(), 1u) << ::testing::PrintToString(errors);
        EXPECT_NE(errors[0].find((_folder / c.file).string()), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(c.entry), std::string::npos) << errors[0];
    }
}

TEST_F(LocalizationTest, GoodEntriesOfABadFileStillServe) {
    Write("en", R"({"MainLocalizationTable":{"Ok":"OK","Bad":true,"Back":"Back"}})");
    Write("zh-Hans", R"({"MainLocalizationTable":{"Ok":"确定"}})");
    Localization strings;
    EXPECT_FALSE(strings.Load(_folder));
    // Back comes after the bad entry in the file, so a bad entry is skipped by itself and reading
    // goes on.
    EXPECT_EQ(strings.Get("MainLocalizationTable", "Back"), "Back");
    // No language was selected, so English answers although a Chinese text is loaded.
    EXPECT_EQ(strings.Get("MainLocalizationTable", "Ok"), "OK");
}

TEST_F(LocalizationTest, SelectingALanguageRaisesTheChangeOnlyWhenItChanges) {
    Write("en", R"({"MainLocalizationTable":{"Ok":"OK"}})");
    Write("zh-Hans", R"({"MainLocalizationTable":{"Ok":"确定"}})");
    Localization strings;
    EXPECT_FALSE(strings.IsReady());
    EXPECT_FALSE(strings.SelectLocale("zh-Hans"));  // nothing loaded yet
    ASSERT_TRUE(strings.Load(_folder));
    EXPECT_TRUE(strings.IsReady());

    ASSERT_EQ(strings.AvailableLocales().size(), 2u);
    EXPECT_EQ(strings.AvailableLocales()[0].Code, "en");
    EXPECT_EQ(strings.AvailableLocales()[0].DisplayName, "English");
    EXPECT_EQ(strings.AvailableLocales()[1].Code, "zh-Hans");
    EXPECT_EQ(strings.AvailableLocales()[1].DisplayName, "简体中文");
    // English is the selection after a first load, before anyone chooses.
    EXPECT_EQ(strings.SelectedLocale(), "en");

    std::vector<std::string> changes;
    std::vector<std::string> textsSeen;
    auto sub = strings.OnLocaleChanged.Subscribe([&](const std::string& code) {
        changes.push_back(code);
        textsSeen.push_back(strings.Get("MainLocalizationTable", "Ok"));  // already switched when raised
    });
    EXPECT_TRUE(strings.SelectLocale("zh-Hans"));
    // Selecting the current language again succeeds but raises nothing. An unknown code fails and
    // leaves the selection as it was, which is why only two changes are recorded after four calls.
    EXPECT_TRUE(strings.SelectLocale("zh-Hans"));
    EXPECT_FALSE(strings.SelectLocale("fr"));
    EXPECT_EQ(strings.SelectedLocale(), "zh-Hans");
    EXPECT_TRUE(strings.SelectLocale("en"));
    EXPECT_EQ(changes, (std::vector<std::string>{"zh-Hans", "en"}));
    EXPECT_EQ(textsSeen, (std::vector<std::string>{"确定", "OK"}));

    // Reloading keeps the selection and tells listeners to re-read their texts.
    ASSERT_TRUE(strings.SelectLocale("zh-Hans"));
    fs::remove(_folder / "zh-Hans.json");
    // False because a language file is now missing. The select above left "zh-Hans" as the last
    // recorded change, so the "en" found below must have been raised by Load itself.
    EXPECT_FALSE(strings.Load(_folder));
    EXPECT_EQ(strings.SelectedLocale(), "en");  // gone, so back to English
    EXPECT_EQ(changes.back(), "en");
}

TEST_F(LocalizationTest, MatchesThePlayersPreferredLanguages) {
    // Empty tables are enough here, as only the language codes take part in matching.
    Write("en", R"({"MainLocalizationTable":{}})");
    Write("zh-Hans", R"({"MainLocalizationTable":{}})");
    Localization strings;
    ASSERT_TRUE(strings.Load(_folder));
    // Letter case, underscores, regions and encoding suffixes do not prevent a match. zh-TW is not
    // given zh-Hans, since Taiwan writes Traditional Chinese. The list is tried in order, so
    // {"de", "zh-SG"} passes over German and settles on Chinese, and English is the answer when
    // nothing fits.
    const std::pair<std::vector<std::string>, std::string> cases[] = {{{"zh_CN.UTF-8"}, "zh-Hans"},
                                                                      {{"zh-Hans-CN"}, "zh-Hans"},
                                                                      {{"ZH"}, "zh-Hans"},
                                                                      {{"en-US"}, "en"},
                                                                      {{"zh-TW"}, "en"},
                                                                      {{"de", "zh-SG"}, "zh-Hans"},
                                                                      {{"fr", "de"}, "en"},
                                                                      {{}, "en"},
                                                                      {{"", "C"}, "en"}};
    for (auto& [preferred, code] : cases)
        EXPECT_EQ(strings.MatchLocale(preferred), code) << ::testing::PrintToString(preferred);
}

TEST(LocalizationFormat, FillsNumberedPlaceholdersAndLeavesOtherBraces) {
    EXPECT_EQ(Localization::Format("Day {0}", 7), "Day 7");
    EXPECT_EQ(Localization::Format("{1} before {0}, {0} again", "a", std::string("b")), "b before a, a again");
    EXPECT_EQ(Localization::Format("{0} $", 2.5f), "2.5 $");
    // A number with no argument behind it stays in the text as written.
    EXPECT_EQ(Localization::Format("{0} and {1}", "only"), "only and {1}");
    // Doubled braces are not an escape: in {{0}} the inner {0} is replaced by 1 and the outer pair
    // stays, giving {1}. A blank, a sign, a letter or a missing closing brace keeps the rest from
    // counting as placeholders.
    EXPECT_EQ(Localization::Format("{x} {} {0 } {-1} {{0}} {0", 1), "{x} {} {0 } {-1} {1} {0");
    EXPECT_EQ(Localization::Format("{0}", "{1}", "no"), "{1}");  // an argument is not read as a pattern
    EXPECT_EQ(Localization::Format("第{0}天", 3), "第3天");
    // The index is too large for a 32-bit integer; it must stay as text and not wrap round to some
    // valid argument.
    EXPECT_EQ(Localization::Format("{99999999999999}", 1), "{99999999999999}");
}

TEST_F(LocalizationTest, AllCharactersCoversEveryTextAndLanguageName) {
    Write("en", R"({"MainLocalizationTable":{"Ok":"OK","Money":"€ {0}"}})");
    Write("zh-Hans", R"({"MainLocalizationTable":{"Ok":"确定"},"StagesLocalizationTable":{}})");
    Localization strings;
    strings.Load(_folder);
    std::u32string all = strings.AllCharacters();
    EXPECT_TRUE(std::is_sorted(all.begin(), all.end()));
    EXPECT_EQ(std::adjacent_find(all.begin(), all.end()), all.end());
    // The braces and the 0 of {0} are expected as well, so patterns are collected as written,
    // before any argument is filled in. The language names are in neither file but still have to
    // be covered.
    for (char32_t c : std::u32string(U"OK€ {0}确定English简体中文"))
        EXPECT_NE(all.find(c), std::u32string::npos) << uint32_t(c);
    EXPECT_EQ(all.find(U'x'), std::u32string::npos);
}

TEST(LocalizationCurrent, AnswersKeysUntilOneIsSet) {
    // Another test in the same process may have set an instance, so the starting state is made
    // explicit.
    Localization::SetCurrent(nullptr);
    EXPECT_EQ(Localization::Current().Get("MainLocalizationTable", "Ok"), "Ok");
    EXPECT_FALSE(Localization::Current().Exists("MainLocalizationTable", "Ok"));
    Localization mine;
    Localization::SetCurrent(&mine);
    // Comparing addresses shows that the caller's object itself is used, not a copy.
    EXPECT_EQ(&Localization::Current(), &mine);
    // mine is destroyed at the end of this test, so the pointer to it must be cleared before then.
    Localization::SetCurrent(nullptr);
}

}  // namespace
