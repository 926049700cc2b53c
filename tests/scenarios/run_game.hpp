// Runs the real game binary headless and collects what it printed.
#pragma once
#include <filesystem>
#include <string>

namespace scenarios {

struct RunResult {
    int ExitCode = -1;
    std::string Output;  // stdout and stderr together
};

RunResult RunGame(const std::string& args);
bool Contains(const std::string& text, const std::string& part);

}  // namespace scenarios
