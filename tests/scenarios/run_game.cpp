/*
 * Starts the game through a shell pipe with dummy audio drivers, reads its joined output until the
 * pipe closes, and then turns the shell's wait status into an exit code.
 */
#include "run_game.hpp"

#include <sys/wait.h>

#include <array>
#include <cstdio>

namespace scenarios {

RunResult RunGame(const std::string& args) {
    RunResult r;
    std::string cmd =
        std::string("SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null ") + WINCHWORKS_BINARY + " " + args + " 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf;
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.Output.append(buf.data(), n);
    int status = pclose(p);
    // -1 also stands for a pipe that could not be opened.
    r.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

}  // namespace scenarios
