/*
 * Checks time spans held as chrono durations: splitting them into components, building them from a
 * floating-point number of seconds and printing them by a custom pattern. A component is what
 * remains within the next larger unit, while a total expresses the whole span in one unit.
 */
#include "game/core/time_span.hpp"

#include <gtest/gtest.h>

#include <limits>

using namespace std::chrono_literals;
using Core::FormatTimeSpan;
using Core::TimeSpan;

TEST(TimeSpan, ComponentsAndTotals) {
    const TimeSpan t = std::chrono::days(2) + 3h + 4min + 5s + 678ms;
    EXPECT_EQ(Core::DaysOf(t), 2);
    EXPECT_EQ(Core::HoursOf(t), 3);
    EXPECT_EQ(Core::MinutesOf(t), 4);
    EXPECT_EQ(Core::SecondsOf(t), 5);
    EXPECT_EQ(Core::MillisecondsOf(t), 678);
    EXPECT_DOUBLE_EQ(Core::TotalMinutes(90s), 1.5);
    EXPECT_EQ(Core::HoursOf(-TimeSpan(5h)), -5) << "components of a negative span are negative";
}

TEST(TimeSpan, FromSecondsRoundsToMillisecondsAndSurvivesBadNumbers) {
    // 1.0004 s is 1000.4 ms and rounds down to 1000, while 1.0006 s is 1000.6 ms and rounds up to
    // 1001.
    EXPECT_EQ(Core::TimeSpanFromSeconds(1.0004), TimeSpan(1s));
    EXPECT_EQ(Core::TimeSpanFromSeconds(1.0006), TimeSpan(1001ms));
    EXPECT_EQ(Core::TimeSpanFromSeconds(-2.5), -TimeSpan(2500ms));
    EXPECT_EQ(Core::TimeSpanFromSeconds(std::numeric_limits<double>::quiet_NaN()), TimeSpan::zero());
    // Values out of range must stay huge and keep their sign; 10000 days is a loose bound, so the
    // exact limit is left open.
    EXPECT_GT(Core::TimeSpanFromSeconds(std::numeric_limits<double>::infinity()), TimeSpan(std::chrono::days(10000)));
    EXPECT_LT(Core::TimeSpanFromSeconds(-1e300), -TimeSpan(std::chrono::days(10000)));
}

TEST(TimeSpan, CustomFormats) {
    const TimeSpan t = std::chrono::days(1) + 2h + 3min + 4s + 50ms;
    // Repeating a letter pads with zeros, so ddd prints day 1 as 001. For 50 ms, fff prints 050,
    // while FFF drops the trailing zero and prints 05.
    const std::pair<const char*, std::string> cases[] = {
        {"mm':'ss", "03:04"},
        {R"(hh\:mm\:ss)", "02:03:04"},
        {"%d", "1"},
        {"ddd' days'", "001 days"},
        {"h\"h\"m", "2h3"},
        {"s.fff", "4.050"},
        {"s.FFF", "4.05"},
        {"ss.FF", "04.05"},
        {"'open", "open"},  // an unterminated literal runs to the end
        {"", ""},
        {"x", "x"},
    };
    for (const auto& [format, text] : cases) EXPECT_EQ(FormatTimeSpan(format, t), text) << format;
    EXPECT_EQ(FormatTimeSpan("mm':'ss", -TimeSpan(65s)), "01:05") << "no sign is printed";
    EXPECT_EQ(FormatTimeSpan("mm':'ss", 3h + 5s), "00:05") << "minutes are the component, not the total";
}
