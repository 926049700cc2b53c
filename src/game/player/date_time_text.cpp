/*
 * Writes a moment as fixed-layout local time and reads such a text back. Parse walks the text once
 * with a shared position that ReadNumber and Expect advance, then checks ranges, and finally lets
 * mktime turn the fields into a moment.
 */
#include "game/player/date_time_text.hpp"

#include <ctime>

#include <fmt/format.h>

namespace Player {

namespace {

// Reads 1..maxDigits decimal digits at `pos`; exactly maxDigits when `exact`.
bool ReadNumber(std::string_view text, std::size_t& pos, int maxDigits, bool exact, int& out) {
    int digits = 0;
    int value = 0;
    while (pos < text.size() && digits < maxDigits && text[pos] >= '0' && text[pos] <= '9') {
        value = value * 10 + (text[pos] - '0');
        ++pos;
        ++digits;
    }
    // With `exact`, "5" is refused where "05" is wanted. `pos` may already have moved on a
    // refusal, which does no harm because Parse stops at the first one.
    if (digits == 0 || (exact && digits != maxDigits)) return false;
    out = value;
    return true;
}

bool Expect(std::string_view text, std::size_t& pos, char c) {
    if (pos >= text.size() || text[pos] != c) return false;
    ++pos;
    return true;
}

// Moments the clock can hold (it counts nanoseconds in 64 bits: up to the year 2262) with room for spans.
constexpr int kMinYear = 1970;
constexpr int kMaxYear = 2200;

}  // namespace

std::string DateTimeText::Format(TimePoint t) {
    std::time_t seconds = std::chrono::system_clock::to_time_t(t);
    std::tm local{};
    localtime_r(&seconds, &local);
    // tm counts months from 0 and years from 1900: March 2024 is held as 2 and 124 and printed as
    // 03 and 2024.
    return fmt::format("{:02}/{:02}/{:04} {:02}:{:02}:{:02}", local.tm_mon + 1, local.tm_mday, local.tm_year + 1900,
                       local.tm_hour, local.tm_min, local.tm_sec);
}

std::optional<DateTimeText::TimePoint> DateTimeText::Parse(std::string_view text) {
    std::size_t pos = 0;
    int month = 0, day = 0, year = 0, hour = 0, minute = 0, second = 0;
    // The chain stops at the first mismatch, and the final test refuses trailing characters.
    bool read =
        ReadNumber(text, pos, 2, false, month) && Expect(text, pos, '/') && ReadNumber(text, pos, 2, false, day) &&
        Expect(text, pos, '/') && ReadNumber(text, pos, 4, true, year) && Expect(text, pos, ' ') &&
        ReadNumber(text, pos, 2, false, hour) && Expect(text, pos, ':') && ReadNumber(text, pos, 2, true, minute) &&
        Expect(text, pos, ':') && ReadNumber(text, pos, 2, true, second) && pos == text.size();
    // Hour, minute and second need no lower bound, since ReadNumber accepts no minus sign.
    if (!read || month < 1 || month > 12 || day < 1 || day > 31 || year < kMinYear || year > kMaxYear || hour > 23 ||
        minute > 59 || second > 59)
        return std::nullopt;

    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    // A negative value makes mktime work out itself whether daylight saving time applies on that
    // date.
    local.tm_isdst = -1;
    std::time_t seconds = std::mktime(&local);
    // mktime rolls impossible dates over (02/30 becomes 03/02); such a text is not a date.
    if (seconds == static_cast<std::time_t>(-1) || local.tm_mday != day || local.tm_mon != month - 1)
        return std::nullopt;
    return std::chrono::system_clock::from_time_t(seconds);
}

}  // namespace Player
