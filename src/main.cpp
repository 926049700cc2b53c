// Command line, then the game.
#include <cstdio>
#include <fstream>

#include "engine/physics/physics_world.hpp"
#include "engine/scene/scene_manager.hpp"

#include "game/app/command_line.hpp"
#include "game/app/game.hpp"

int main(int argc, char** argv) {
    auto line = App::CommandLine::Parse(argc, argv);
    if (line.What == App::CommandLine::Outcome::Exit) {
        // Exit code 0 sends the message to stdout and any other code to stderr, so requested
        // output can be piped apart from errors.
        std::fputs(line.Message.c_str(), line.ExitCode == 0 ? stdout : stderr);
        return line.ExitCode;
    }
    // Only Options is moved from; PhysicsHashFile is a separate member and is still read after the
    // run.
    App::Game game(std::move(line.Options));
    std::string error;
    if (!game.Start(error)) {
        std::fprintf(stderr, "winchworks: %s\n", error.c_str());
        return 1;
    }
    const int code = game.Run();
    if (!line.PhysicsHashFile.empty()) {
        // The physics of the scene the run ended in, for determinism checks across processes.
        engine::Scene* scene = game.Scenes().Active();
        engine::PhysicsWorld* world = scene ? engine::PhysicsWorld::Find(*scene) : nullptr;
        // Without an active scene or a physics world the file is still written, holding 0.
        std::ofstream(line.PhysicsHashFile) << (world ? world->StateHash() : 0) << "\n";
    }
    return code;
}
