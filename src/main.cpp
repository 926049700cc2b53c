// Command line, then the game.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <regex>

#include "game/app/game.hpp"

int main(int argc, char** argv) {
    engine::AppOptions o;
    CLI::App cli{"Winchworks: design a crane in the garage, then drive it through the stages."};
    std::string size, dataDir, cloudDir, script;
    cli.add_flag("--headless", o.Headless, "Run with no window and no sound (tests, screenshots)");
    cli.add_option("--frames", o.Frames, "Quit after N frames")->check(CLI::NonNegativeNumber);
    cli.add_option("--screenshot", o.Screenshot, "Write the last frame as a PNG file");
    cli.add_option("--size", size, "Window or surface size, WxH (default 1280x720)");
    cli.add_option("--data-dir", dataDir, "Folder of the player's data (the preference store)");
    cli.add_option("--cloud-dir", cloudDir,
                   "Folder that stands for the cloud saves (default: cloud/ beside the store)");
    cli.add_option("--lang", o.Lang, "Language code: en, zh-Hans");
    cli.add_flag("--mute", o.Mute, "No sound");
    auto* seed = cli.add_option("--seed", o.Seed, "Seed of the random source");
    cli.add_option("--scene", o.Scene, "Start in this scene: Bootstrap, MainMenu, Manufacture, Construction");
    cli.add_option("--stage", o.Stage, "Stage to play in the Construction scene");
    cli.add_option("--input-script", script, "Play scripted input from FILE (one event per line)");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return cli.exit(e);
    } catch (const CLI::ParseError& e) {
        std::fprintf(stderr, "winchworks: %s\nRun 'winchworks --help' for the options.\n", e.what());
        return 2;
    }
    o.SeedSet = seed->count() > 0;
    if (!size.empty()) {
        std::smatch m;
        std::regex re("^([0-9]{2,5})x([0-9]{2,5})$");
        if (!std::regex_match(size, m, re) || std::stoi(m[1]) < 320 || std::stoi(m[2]) < 240 ||
            std::stoi(m[1]) > 8192 || std::stoi(m[2]) > 8192) {
            std::fprintf(stderr, "winchworks: --size must be WxH between 320x240 and 8192x8192, got '%s'\n",
                         size.c_str());
            return 2;
        }
        o.Width = std::stoi(m[1]);
        o.Height = std::stoi(m[2]);
    }
    o.DataDir = dataDir;
    o.CloudDir = cloudDir;
    o.InputScript = script;
    if (!script.empty()) {
        std::string error;
        if (!engine::InputScript::Load(script, error)) {
            std::fprintf(stderr, "winchworks: %s\n", error.c_str());
            return 2;
        }
    }
    App::Game game(o);
    std::string error;
    if (!game.Start(error)) {
        std::fprintf(stderr, "winchworks: %s\n", error.c_str());
        return 1;
    }
    return game.Run();
}
