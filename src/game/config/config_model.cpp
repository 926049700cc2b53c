/*
 * Turns amounts of money and spans of time into text for the player. Both money formats share
 * FormatFixed, which rounds on decimal digits held as text. The FormatShort overloads that take
 * numbers clamp them to what a span can hold and end in the TimeSpan overload, which builds the
 * colon form. FormatLong spells out the parts in translated words, while Format leaves the layout
 * to the caller.
 */
#include "game/config/config_model.hpp"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <limits>

#include "game/app/translation.hpp"

namespace Config {

namespace {

// Fixed point with `decimals` digits, rounding half away from zero on the float's shortest decimal form
// (what the player reads as the value), with "." whatever the locale.
std::string FormatFixed(float value, int decimals) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    // The shortest fixed form of a float needs at most 39 digits for the largest values and fewer
    // than 50 characters for the smallest, so 64 are enough.
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::fixed);
    std::string text(buf, res.ptr);
    const size_t dot = text.find('.');
    std::string digits = dot == std::string::npos ? text : text.substr(0, dot);
    std::string fraction = dot == std::string::npos ? "" : text.substr(dot + 1);
    // Must be read before the resize below cuts this digit off. The same resize pads a short
    // fraction with zeros, so 0.5 with two decimals becomes 0.50.
    const bool roundUp = int(fraction.size()) > decimals && fraction[size_t(decimals)] >= '5';
    fraction.resize(size_t(decimals), '0');
    std::string all = digits + fraction;
    // The carry runs left through the nines: 9.996 with two decimals starts as 999, turns into
    // 000, gains a leading 1 and is cut as 10.00.
    if (roundUp) {
        int i = int(all.size()) - 1;
        for (; i >= 0; --i) {
            if (all[size_t(i)] == '9') {
                all[size_t(i)] = '0';
            } else {
                ++all[size_t(i)];
                break;
            }
        }
        if (i < 0) all.insert(all.begin(), '1');
    }
    std::string out = all.substr(0, all.size() - size_t(decimals));
    if (decimals > 0) out += "." + all.substr(all.size() - size_t(decimals));
    // A value that rounds to zero shows no minus sign.
    if (value < 0 && all.find_first_not_of('0') != std::string::npos) out.insert(out.begin(), '-');
    return out;
}

std::string Unit(int64_t n, const char* one, const char* many) {
    return std::to_string(n) + " " + ::App::Translation::__(n < 2 ? one : many);
}

// Spans are ticks of 100 ns: keep whole seconds inside what they can hold.
constexpr int64_t kMaxSpanSeconds = std::numeric_limits<int64_t>::max() / 10'000'000;

}  // namespace

std::string ConfigModel::Money::FormatMoney0(float money) { return FormatFixed(money, 0); }
std::string ConfigModel::Money::FormatMoney2(float money) { return FormatFixed(money, 2); }

std::string ConfigModel::DateTime::FormatShort(Core::TimeSpan t) {
    std::string text;
    auto append = [&](int64_t value) {
        if (!text.empty()) text += ":";
        text += fmt::format("{:02}", value);
    };
    if (Core::DaysOf(t) >= 1) text += fmt::format("{:02}", Core::DaysOf(t));
    // These tests look at totals, not at the part printed, so a zero inside a longer span still
    // shows: 7205 seconds give 02:00:05.
    if (Core::TotalHours(t) > 1.0) append(Core::HoursOf(t));
    if (Core::TotalMinutes(t) > 1.0) append(Core::MinutesOf(t));
    if (Core::TotalSeconds(t) > 0) append(Core::SecondsOf(t));
    return text;
}

std::string ConfigModel::DateTime::FormatShort(float seconds) {
    // NaN would fail both range checks below and reach the integer cast, whose result is undefined
    // for it and for values out of range.
    if (std::isnan(seconds)) return FormatShortSeconds(0);
    const double whole = std::trunc(double(seconds));
    if (whole >= double(kMaxSpanSeconds)) return FormatShortSeconds(kMaxSpanSeconds);
    if (whole <= -double(kMaxSpanSeconds)) return FormatShortSeconds(-kMaxSpanSeconds);
    return FormatShortSeconds(int64_t(whole));
}

std::string ConfigModel::DateTime::FormatShortSeconds(int64_t seconds) {
    // Clamped before the span is built, since scaling more seconds to ticks would overflow 64
    // bits.
    if (seconds > kMaxSpanSeconds) seconds = kMaxSpanSeconds;
    if (seconds < -kMaxSpanSeconds) seconds = -kMaxSpanSeconds;
    return FormatShort(Core::TimeSpan(std::chrono::seconds(seconds)));
}

std::string ConfigModel::DateTime::Format(std::string_view format, float seconds) {
    return Core::FormatTimeSpan(format, Core::TimeSpanFromSeconds(seconds));
}

std::string ConfigModel::DateTime::FormatLong(Core::TimeSpan t) {
    std::string text;
    const int64_t days = Core::DaysOf(t);
    const int hours = Core::HoursOf(t), minutes = Core::MinutesOf(t), seconds = Core::SecondsOf(t);
    // Parts that are zero are left out, so a zero span gives an empty text.
    if (days > 0) text += Unit(days, "Day", "Days") + " ";
    if (hours > 0) text += Unit(hours, "Hour", "Hours") + " ";
    if (minutes > 0) text += Unit(minutes, "Minute", "Minutes") + " ";
    if (seconds > 0) text += Unit(seconds, "Second", "Seconds");
    return text;
}

}  // namespace Config
