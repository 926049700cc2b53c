/*
 * Pins down the texts and constants that ConfigModel hands out: durations in short, long and
 * caller-chosen formats, amounts of money, the designers' tables and the stage names. Where many
 * inputs matter, a test walks a table of inputs and expected texts. The money table is shared: it
 * is checked once under the C locale and once under a locale with a decimal comma, and both runs
 * must give the same texts. The numeric locale belongs to the whole process, so a guard object
 * restores it when either money test ends.
 */
#include "game/config/config_model.hpp"

#include <gtest/gtest.h>

#include <clocale>
#include <initializer_list>
#include <limits>
#include <string>

#include "game/app/translation.hpp"

using namespace std::chrono_literals;
using Config::ConfigModel;
using Stage::StageType;

namespace {
// Expected texts go through the translation lookup, so they follow the language in use instead of
// fixing its words here.
std::string T(const std::string& key) { return App::Translation::__(key); }
}  // namespace

// Minutes and hours appear only when the total is strictly above 60 and 3600 seconds: 61 gives
// "01:01", but 60 gives just the seconds "00" and 3600 gives "00:00". Days do appear at exactly
// 86400. Zero and negative totals give an empty text.
TEST(FormatShort, PrintsComponentsOfStrictTotals) {
    const std::pair<int, std::string> cases[] = {
        {3 * 86400 + 4 * 3600 + 5 * 60 + 6, "03:04:05:06"},
        {59, "59"},
        {61, "01:01"},
        {60, "00"},
        {0, ""},
        {-5, ""},
        {3600, "00:00"},
        {3661, "01:01:01"},
        {86400, "01:00:00:00"},
        {120 * 86400 + 1, "120:00:00:01"},
    };
    for (auto [seconds, text] : cases) EXPECT_EQ(ConfigModel::DateTime::FormatShort(seconds), text) << seconds;
}

TEST(FormatShort, SpansAndFloatSeconds) {
    EXPECT_EQ(ConfigModel::DateTime::FormatShort(90.9), "01:30") << "the fraction is dropped";
    // A plain number loses its fraction before the comparison with 0, so 0.9 becomes 0 and prints
    // nothing, whereas the 500 ms span below keeps its fraction and prints "00".
    EXPECT_EQ(ConfigModel::DateTime::FormatShort(0.9f), "");
    EXPECT_EQ(ConfigModel::DateTime::FormatShort(Core::TimeSpan(1h)), "00:00");
    EXPECT_EQ(ConfigModel::DateTime::FormatShort(Core::TimeSpan(500ms)), "00") << "a fraction of a second is above 0";
    EXPECT_EQ(ConfigModel::DateTime::FormatShort(std::numeric_limits<float>::quiet_NaN()), "");
    // For totals this large only a non-empty text is required; its digits are left open.
    EXPECT_FALSE(ConfigModel::DateTime::FormatShort(std::numeric_limits<float>::infinity()).empty());
    EXPECT_FALSE(ConfigModel::DateTime::FormatShort(std::numeric_limits<int64_t>::max()).empty());
}

// Zero components are skipped and a count of 1 takes the singular word. Day, hour and minute words
// carry a trailing space and seconds do not, so two hours alone end in a space.
TEST(FormatLong, SpellsOutNonZeroComponents) {
    const std::pair<Core::TimeSpan, std::string> cases[] = {
        {std::chrono::days(1) + 1s, "1 " + T("Day") + " 1 " + T("Second")},
        {2h, "2 " + T("Hours") + " "},
        {std::chrono::days(3) + 4h, "3 " + T("Days") + " 4 " + T("Hours") + " "},
        {1min + 30s, "1 " + T("Minute") + " 30 " + T("Seconds")},
        {std::chrono::days(12) + 10min, "12 " + T("Days") + " 10 " + T("Minutes") + " "},
        {0s, ""},
        {-Core::TimeSpan(5min), ""},
    };
    for (const auto& [span, text] : cases) EXPECT_EQ(ConfigModel::DateTime::FormatLong(span), text) << text;
}

TEST(DateTimeFormat, UsesTheGivenSpanFormat) {
    EXPECT_EQ(ConfigModel::DateTime::Format("mm':'ss", 125.4f), "02:05");
    // With an explicit format zero is still printed, unlike in FormatShort.
    EXPECT_EQ(ConfigModel::DateTime::Format("mm':'ss", 0), "00:00");
}

namespace {

// The money texts of a table of amounts, in whatever numeric locale is in use.
void ExpectMoneyTexts() {
    // The nearest floats to 2.675 and 9.995 lie slightly below those decimals, yet 2.68 and 10.00
    // are expected, so printing the exact binary value with two digits would fail. Amounts that
    // round to zero lose their minus sign, and 1e20f shows the float's exact value in full,
    // without an exponent.
    const struct {
        float money;
        std::string f0, f2;
    } cases[] = {
        {3, "3", "3.00"},
        {0, "0", "0.00"},
        {152.5f, "153", "152.50"},
        {0.5f, "1", "0.50"},
        {2.675f, "3", "2.68"},
        {0.004f, "0", "0.00"},
        {-0.004f, "0", "0.00"},
        {-3.456f, "-3", "-3.46"},
        {9.995f, "10", "10.00"},
        {999999.f, "999999", "999999.00"},
        {1e20f, "100000002004087734272", "100000002004087734272.00"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ConfigModel::Money::FormatMoney0(c.money), c.f0) << c.money;
        EXPECT_EQ(ConfigModel::Money::FormatMoney2(c.money), c.f2) << c.money;
    }
    EXPECT_EQ(ConfigModel::Money::FormatMoney2(std::numeric_limits<float>::quiet_NaN()), "NaN");
}

// Puts the numeric locale back when the test ends.
class NumericLocale {
public:
    NumericLocale() {
        // A null name only queries the locale. The returned string may be overwritten by a later
        // setlocale call, so it is copied.
        const char* previous = std::setlocale(LC_NUMERIC, nullptr);
        _saved = previous ? previous : "C";
    }
    // Runs as well when a failed ASSERT or GTEST_SKIP returns from the test early.
    ~NumericLocale() { std::setlocale(LC_NUMERIC, _saved.c_str()); }
    // The first of the names the system has, or false when it has none.
    bool Use(std::initializer_list<const char*> names) {
        // An unknown name makes setlocale return null and leaves the locale unchanged, so the next
        // name can be tried.
        for (const char* name : names)
            if (std::setlocale(LC_NUMERIC, name)) return true;
        return false;
    }

private:
    std::string _saved;
};

}  // namespace

TEST(FormatMoney, FixedPointWithADotAndHalvesAwayFromZero) {
    NumericLocale locale;
    ASSERT_TRUE(locale.Use({"C"}));
    ExpectMoneyTexts();
}

TEST(FormatMoney, ALocaleWithADecimalCommaDoesNotLeakIntoTheTexts) {
    NumericLocale locale;
    if (!locale.Use({"de_DE.UTF-8", "de_DE.utf8", "de_DE", "fr_FR.UTF-8", "fr_FR.utf8"}))
        GTEST_SKIP() << "no locale with a decimal comma is installed (de_DE.UTF-8 or fr_FR.UTF-8)";
    // Without a real decimal comma in force, matching texts would prove nothing.
    ASSERT_EQ(std::string(std::localeconv()->decimal_point), ",");
    ExpectMoneyTexts();
}

TEST(ConfigModel, DesignersTablesAndComputedValues) {
    EXPECT_FLOAT_EQ(ConfigModel::DailyRewards::List.at(7), 60);
    EXPECT_FLOAT_EQ(ConfigModel::DailyRewards::List.at(12), 1200);
    EXPECT_EQ(ConfigModel::DailyRewards::List.size(), 13u);

    EXPECT_EQ(ConfigModel::App::Url, "market://details?id=org.winchworks.game");
    EXPECT_EQ(ConfigModel::App::Name, "Winchworks");
    EXPECT_TRUE(ConfigModel::Ads::EnbAds);
    // The half bound has to follow any change to CellBound.
    EXPECT_EQ(ConfigModel::Grid::CellHalfBound, ConfigModel::Grid::CellBound * 0.5f);
    EXPECT_EQ(ConfigModel::Ui::Turquoise, engine::Color(0.07058824f, 0.9333334f, 0.9333334f, 1));

    EXPECT_EQ(ConfigModel::SceduledEvents::TimeToEvent.at(StageType::EasyMoney), Core::TimeSpan(1h));
    EXPECT_EQ(ConfigModel::SceduledEvents::TimeToEvent.at(StageType::FastDelivery), Core::TimeSpan(24h));
    EXPECT_EQ(ConfigModel::SceduledEvents::EventAvailableTime, Core::TimeSpan(72h));

    // Every added stage is one of the regular stages.
    for (StageType added : ConfigModel::Stage::AddStages)
        EXPECT_NE(
            std::find(ConfigModel::Stage::StagesSortOrder.begin(), ConfigModel::Stage::StagesSortOrder.end(), added),
            ConfigModel::Stage::StagesSortOrder.end())
            << Stage::ToString(added);
    // Only the two ends of the order are fixed; the stages between them may be rearranged.
    EXPECT_EQ(ConfigModel::Stage::StagesSortOrder.front(), StageType::EasyLoading);
    EXPECT_EQ(ConfigModel::Stage::StagesSortOrder.back(), StageType::UpsAndDowns);
}

TEST(StageType, NamesAreTheLocalisationKeysAndParseBack) {
    const std::pair<StageType, const char*> cases[] = {{StageType::EasyLoading, "EasyLoading"},
                                                       {StageType::FastDelivery, "FastDelivery"},
                                                       {StageType::Separator, "_________"},
                                                       {StageType::Undefined, "Undefined"}};
    for (auto [type, name] : cases) {
        EXPECT_EQ(Stage::ToString(type), name);
        EXPECT_EQ(Stage::ParseStageType(name), type) << name;
    }
    // A value without a name prints as its number, and an unknown name parses to an empty result.
    EXPECT_EQ(Stage::ToString(static_cast<StageType>(42)), "42");
    EXPECT_FALSE(Stage::ParseStageType("NoSuchStage"));
}
