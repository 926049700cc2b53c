/*
 * Checks text lookup through the static translation functions, which read the localization object
 * currently set. Each test writes two small language files to a temporary folder, loads them and
 * makes the result current. A missing key comes back as its own text, while Exists also rejects
 * entries that are present but empty.
 */
#include "game/app/translation.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "../../support/log_capture.hpp"
#include "../../support/temp_dir.hpp"
#include "engine/core/log.hpp"
#include "engine/localization/localization.hpp"

namespace fs = std::filesystem;

namespace {

class TranslationTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The temporary stream closes at the end of the statement, so the file is complete before
        // Load reads it.
        std::ofstream(_folder / "en.json") << R"({"MainLocalizationTable":{"Ok":"OK","Blank":""},
            "MsgSignsLocalizationTable":{"Sign1":"Mind the gap","Sign2":""}})";
        std::ofstream(_folder / "zh-Hans.json") << R"({"MainLocalizationTable":{"Ok":"确定"},
            "MsgSignsLocalizationTable":{"Sign1":"小心"}})";
        ASSERT_TRUE(_strings.Load(_folder));
        engine::Localization::SetCurrent(&_strings);
    }
    // The current localization is a plain pointer to a member of this fixture, so it must be
    // cleared before that member is destroyed.
    void TearDown() override { engine::Localization::SetCurrent(nullptr); }

    support::LogCapture _log;
    support::TempDir _folder{"translation"};
    engine::Localization _strings;
};

TEST_F(TranslationTest, LooksUpTheMainTableByDefaultAndFollowsTheLanguage) {
    EXPECT_EQ(App::Translation::__("Ok"), "OK");
    EXPECT_EQ(App::Translation::__("MsgSignsLocalizationTable", "Sign1"), "Mind the gap");
    ASSERT_TRUE(_strings.SelectLocale("zh-Hans"));
    EXPECT_EQ(App::Translation::__("Ok"), "确定");
    EXPECT_EQ(App::Translation::__("MsgSignsLocalizationTable", "Sign1"), "小心");
    EXPECT_EQ(App::Translation::__("Sign1"), "Sign1");  // not in the main table
}

TEST_F(TranslationTest, ExistsIsFalseForAnEntryWhoseTextIsEmpty) {
    EXPECT_TRUE(App::Translation::Exists("Ok"));
    EXPECT_FALSE(App::Translation::Exists("Blank"));
    EXPECT_FALSE(App::Translation::Exists("NoSuchKey"));
    EXPECT_TRUE(App::Translation::Exists("MsgSignsLocalizationTable", "Sign1"));
    EXPECT_FALSE(App::Translation::Exists("MsgSignsLocalizationTable", "Sign2"));
    // Sign1 exists in the other table only, and a call with one argument looks in the main one.
    EXPECT_FALSE(App::Translation::Exists("Sign1"));
}

}  // namespace
