// Durations in 100-nanosecond ticks, their components and custom text formats ("mm':'ss").
#pragma once
#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

namespace Core {

// Any std::chrono duration converts to it: FormatShort(std::chrono::hours(1)).
using TimeSpan = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;

// Seconds rounded to whole milliseconds; NaN gives zero and values beyond the span's range are clamped.
TimeSpan TimeSpanFromSeconds(double seconds);

double TotalDays(TimeSpan t);
double TotalHours(TimeSpan t);
double TotalMinutes(TimeSpan t);
double TotalSeconds(TimeSpan t);

// Components, truncated toward zero: negative for a negative span.
int64_t DaysOf(TimeSpan t);
int HoursOf(TimeSpan t);         // -23 .. 23
int MinutesOf(TimeSpan t);       // -59 .. 59
int SecondsOf(TimeSpan t);       // -59 .. 59
int MillisecondsOf(TimeSpan t);  // -999 .. 999

// Prints `t` with a custom span format: d…dddddddd days, h/hh hours, m/mm minutes, s/ss seconds, f…fffffff
// fractions, F…FFFFFFF fractions without trailing zeros, '…' or "…" literals, \c one literal character, %
// before a single specifier. Components print without a sign. Any other character is printed as it is.
std::string FormatTimeSpan(std::string_view format, TimeSpan t);

}  // namespace Core
