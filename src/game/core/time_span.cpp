/*
 * Turns seconds into tick counts, splits a count into its parts by integer division and remainder,
 * and prints those parts by walking a format string. The tick constants at the top carry the
 * calculations, one second being 10,000,000 ticks. The formatter makes a single pass with one
 * index, and each branch moves that index past what it consumed, so a new branch must advance it
 * too or the loop never ends.
 */
#include "game/core/time_span.hpp"

#include <fmt/format.h>

#include <cmath>
#include <limits>

namespace Core {

namespace {
constexpr int64_t kTicksPerSecond = 10'000'000;
constexpr int64_t kTicksPerMillisecond = 10'000;
constexpr int64_t kTicksPerMinute = 60 * kTicksPerSecond;
constexpr int64_t kTicksPerHour = 60 * kTicksPerMinute;
constexpr int64_t kTicksPerDay = 24 * kTicksPerHour;

// The smallest int64_t has no positive counterpart, so it becomes the largest value, one tick
// short, instead of overflowing on negation.
int64_t Abs(int64_t v) {
    return v < 0 ? (v == std::numeric_limits<int64_t>::min() ? std::numeric_limits<int64_t>::max() : -v) : v;
}
}  // namespace

TimeSpan TimeSpanFromSeconds(double seconds) {
    if (std::isnan(seconds)) return TimeSpan::zero();
    // The limit is in whole milliseconds, so multiplying back to ticks below cannot overflow;
    // infinities are clamped to it too.
    const double maxMs = double(std::numeric_limits<int64_t>::max() / kTicksPerMillisecond);
    double ms = seconds * 1000.0;
    // Halves round away from zero: 1234.6 gives 1235 and -1234.6 gives -1235.
    ms = ms >= 0 ? std::floor(ms + 0.5) : std::ceil(ms - 0.5);
    if (ms >= maxMs) ms = maxMs;
    if (ms <= -maxMs) ms = -maxMs;
    return TimeSpan(int64_t(ms) * kTicksPerMillisecond);
}

double TotalDays(TimeSpan t) { return double(t.count()) / double(kTicksPerDay); }
double TotalHours(TimeSpan t) { return double(t.count()) / double(kTicksPerHour); }
double TotalMinutes(TimeSpan t) { return double(t.count()) / double(kTicksPerMinute); }
double TotalSeconds(TimeSpan t) { return double(t.count()) / double(kTicksPerSecond); }

int64_t DaysOf(TimeSpan t) { return t.count() / kTicksPerDay; }
// The total is reduced modulo the next larger unit: 25 hours give 1 here and 1 from DaysOf.
int HoursOf(TimeSpan t) { return int(t.count() / kTicksPerHour % 24); }
int MinutesOf(TimeSpan t) { return int(t.count() / kTicksPerMinute % 60); }
int SecondsOf(TimeSpan t) { return int(t.count() / kTicksPerSecond % 60); }
int MillisecondsOf(TimeSpan t) { return int(t.count() / kTicksPerMillisecond % 1000); }

std::string FormatTimeSpan(std::string_view format, TimeSpan t) {
    const int64_t ticks = Abs(t.count());
    const int64_t days = ticks / kTicksPerDay;
    const int64_t hours = ticks / kTicksPerHour % 24;
    const int64_t minutes = ticks / kTicksPerMinute % 60;
    const int64_t seconds = ticks / kTicksPerSecond % 60;
    const int64_t fraction = ticks % kTicksPerSecond;  // seven digits

    std::string out;
    size_t i = 0;
    // Consumes the whole run of one letter and returns its length; callers cap the width
    // afterwards, so "hhh" prints like "hh".
    auto repeat = [&](char c) {
        size_t n = 0;
        while (i + n < format.size() && format[i + n] == c) ++n;
        i += n;
        return int(n);
    };
    while (i < format.size()) {
        const char c = format[i];
        switch (c) {
            case 'd': {
                int n = std::min(repeat('d'), 8);
                out += fmt::format("{:0{}}", days, n);
                break;
            }
            case 'h':
                out += fmt::format("{:0{}}", hours, std::min(repeat('h'), 2));
                break;
            case 'm':
                out += fmt::format("{:0{}}", minutes, std::min(repeat('m'), 2));
                break;
            case 's':
                out += fmt::format("{:0{}}", seconds, std::min(repeat('s'), 2));
                break;
            case 'f':
            case 'F': {
                int n = std::min(repeat(c), 7);
                // Padding to seven digits first keeps leading zeros: 50 ms is 500000 ticks, padded
                // to 0500000, so "ff" prints 05. Extra digits are cut, not rounded.
                std::string digits = fmt::format("{:07}", fraction).substr(0, size_t(n));
                if (c == 'F')
                    while (!digits.empty() && digits.back() == '0') digits.pop_back();
                out += digits;
                break;
            }
            case '\'':
            case '"': {
                size_t end = format.find(c, i + 1);
                // An unclosed quote takes the rest of the format as literal text.
                if (end == std::string_view::npos) end = format.size();
                out.append(format.substr(i + 1, end - i - 1));
                i = end + 1;
                break;
            }
            case '\\':
                if (i + 1 < format.size()) out += format[i + 1];
                i += 2;
                break;
            case '%':
                ++i;
                break;
            default:
                out += c;
                ++i;
        }
    }
    return out;
}

}  // namespace Core
