// Developer log at information, warning and error level. Tests can capture the lines.
#pragma once
#include <fmt/format.h>

#include <string>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel Level;
    std::string Text;
};

namespace Log {
void Write(LogLevel level, const std::string& text);
template <typename... A>
void Info(fmt::format_string<A...> f, A&&... a) {
    Write(LogLevel::Info, fmt::format(f, std::forward<A>(a)...));
}
template <typename... A>
void Warning(fmt::format_string<A...> f, A&&... a) {
    Write(LogLevel::Warning, fmt::format(f, std::forward<A>(a)...));
}
template <typename... A>
void Error(fmt::format_string<A...> f, A&&... a) {
    Write(LogLevel::Error, fmt::format(f, std::forward<A>(a)...));
}

// Keeps every line written from now on, for tests; StopCapture drops them.
void StartCapture();
void StopCapture();
const std::vector<LogLine>& Captured();
bool HasLine(const std::string& text, LogLevel level = LogLevel::Info);
bool HasLineContaining(const std::string& part);
void SetQuiet(bool quiet);  // no console output (tests)
}  // namespace Log

}  // namespace engine
