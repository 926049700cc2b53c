/*
 * Follows one bound text through its life, checking that its callback receives the right string on
 * creation, language change, refresh and rebinding, and nothing after destruction.
 */
#include "engine/localization/localized_string.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>

#include "../../support/log_capture.hpp"
#include "../../support/temp_dir.hpp"
#include "engine/core/log.hpp"

namespace fs = std::filesystem;

TEST(LocalizedString, FollowsLanguageChangesRebindsAndReadsLiveArguments) {
    support::LogCapture log;
    support::TempDir folder("bound");
    // The unnamed stream closes at the end of the statement, so the file is complete before Load
    // reads it.
    std::ofstream(folder / "en.json") << R"({"MainLocalizationTable":{"DayN":"Day {0}","Back":"Back"}})";
    std::ofstream(folder / "zh-Hans.json") << R"({"MainLocalizationTable":{"DayN":"第{0}天","Back":"返回"}})";
    engine::Localization strings;
    ASSERT_TRUE(strings.Load(folder));

    int day = 3;
    std::vector<std::string> shown;
    // Creation already delivers the first text, "Day 3".
    auto bound = std::make_unique<engine::LocalizedString>(
        strings, "MainLocalizationTable", "DayN", [&](const std::string& text) { shown.push_back(text); },
        [&] { return std::vector<std::string>{std::to_string(day)}; });
    ASSERT_TRUE(strings.SelectLocale("zh-Hans"));
    // Changing day calls nothing by itself; Refresh asks for the arguments again.
    day = 4;
    bound->Refresh();
    bound->Bind("MainLocalizationTable", "Back");
    EXPECT_EQ(bound->Text(), "返回");
    EXPECT_EQ(shown, (std::vector<std::string>{"Day 3", "第3天", "第4天", "返回"}));

    bound.reset();  // a destroyed binding is not called any more
    ASSERT_TRUE(strings.SelectLocale("en"));
    EXPECT_EQ(shown.size(), 4u);
}
