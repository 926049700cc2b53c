// The record's date texts: local date and time as month/day/four-digit year and 24-hour time with seconds
// ("03/14/2024 09:26:53"), the same form on every device so that a record reads back wherever it is copied.
#pragma once
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace Player {

class DateTimeText {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    DateTimeText() = delete;

    // Local time of `t`, to the second.
    static std::string Format(TimePoint t);
    // The moment a text written by Format (one-digit month, day and hour also accepted) stands for in local
    // time; nothing for any other text, an impossible date, or a year outside 1970..2200.
    static std::optional<TimePoint> Parse(std::string_view text);
};

}  // namespace Player
