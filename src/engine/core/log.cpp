/*
 * Sends log lines to stderr through spdlog and, while capturing, also keeps them in memory for
 * searching. Everything goes through one shared state, whose logger is made on first use.
 */
#include "engine/core/log.hpp"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

namespace engine::Log {
namespace {
struct State {
    bool capturing = false;
    bool quiet = false;
    std::vector<LogLine> lines;
    std::shared_ptr<spdlog::logger> logger;
};
State& S() {
    static State s;
    // Created once only: spdlog registers the logger by name and throws if that name is taken.
    if (!s.logger) {
        s.logger = spdlog::stderr_color_mt("winchworks");
        s.logger->set_pattern("[%l] %v");
    }
    return s;
}
}  // namespace

void Write(LogLevel level, const std::string& text) {
    auto& s = S();
    // Comes before the quiet check, so a silenced run still captures its lines.
    if (s.capturing) s.lines.push_back({level, text});
    if (s.quiet) return;
    switch (level) {
        case LogLevel::Info:
            s.logger->info(text);
            break;
        case LogLevel::Warning:
            s.logger->warn(text);
            break;
        case LogLevel::Error:
            s.logger->error(text);
            break;
    }
}
void StartCapture() {
    S().capturing = true;
    S().lines.clear();
}
void StopCapture() {
    S().capturing = false;
    S().lines.clear();
}
const std::vector<LogLine>& Captured() { return S().lines; }
// Matches the whole text and the level; HasLineContaining accepts part of a line at any level.
bool HasLine(const std::string& text, LogLevel level) {
    for (auto& l : S().lines)
        if (l.Text == text && l.Level == level) return true;
    return false;
}
bool HasLineContaining(const std::string& part) {
    for (auto& l : S().lines)
        if (l.Text.find(part) != std::string::npos) return true;
    return false;
}
void SetQuiet(bool quiet) { S().quiet = quiet; }

}  // namespace engine::Log
