// The command line: every option read into the application's choices, and every name in it checked, so a
// typing mistake is told at once (with the values that would work) instead of being ignored.
#pragma once
#include <string>

#include "engine/app/app_options.hpp"

namespace App {

struct CommandLine {
    // The exit code for a command line that cannot run (the README's rule).
    static constexpr int kBadUsage = 2;

    enum class Outcome { Run, Exit };
    struct Result {
        Outcome What = Outcome::Run;
        int ExitCode = 0;     // for Exit: 0 after --help, kBadUsage after a mistake
        std::string Message;  // for Exit: what to print (help on stdout, a mistake on stderr)
        engine::AppOptions Options;
        // --physics-hash: where to write the physics state hash of the scene the run ends in.
        std::string PhysicsHashFile;
    };

    static Result Parse(int argc, const char* const* argv);

    // The names each option accepts, for the messages.
    static std::string ValidLanguages();
    static std::string ValidScenes();
    static std::string ValidStages();
};

}  // namespace App
