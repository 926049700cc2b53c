// Keeps the log's lines for the test's lifetime and off the console.
#pragma once
#include <string>
#include <vector>

#include "engine/core/log.hpp"

namespace support {

class LogCapture {
public:
    LogCapture() {
        engine::Log::SetQuiet(true);
        engine::Log::StartCapture();
    }
    ~LogCapture() {
        engine::Log::StopCapture();
        engine::Log::SetQuiet(false);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // The captured lines of one level, in order.
    static std::vector<std::string> Lines(engine::LogLevel level) {
        std::vector<std::string> lines;
        for (const auto& line : engine::Log::Captured())
            if (line.Level == level) lines.push_back(line.Text);
        return lines;
    }
    static std::vector<std::string> Warnings() { return Lines(engine::LogLevel::Warning); }
    static std::vector<std::string> Errors() { return Lines(engine::LogLevel::Error); }
    static bool Has(engine::LogLevel level) { return !Lines(level).empty(); }
};

}  // namespace support
