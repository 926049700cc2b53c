/*
 * Turns the program's arguments into a Result that either carries options to run with or asks for
 * an exit with a message. Parse lets CLI11 bind the arguments, then checks the values that arrive
 * as plain text, such as the size and the stage name, in a fixed order. The first check that fails
 * returns through Mistake, so one problem is told at a time. The lists of languages and stages in
 * the messages come from the same tables the checks use, which keeps the two in step.
 */
#include "game/app/command_line.hpp"

#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include <charconv>
#include <regex>

#include "engine/input/input_script.hpp"
#include "engine/localization/localization.hpp"
#include "game/app/scene_type.hpp"
#include "game/stage/stage_type.hpp"

namespace App {

namespace {
// Inclusive limits for --size: 320x180 and 8192x8192 both pass, 319x180 does not.
constexpr int kMinWidth = 320, kMinHeight = 180, kMaxSide = 8192;

// Stages a run may start in: the playable ones and the timed events; not the menu's backdrop or list marks.
constexpr Stage::StageType kStartableStages[] = {Stage::StageType::EasyLoading,   Stage::StageType::Potholes,
                                                 Stage::StageType::Floors,        Stage::StageType::Hill,
                                                 Stage::StageType::Industrial,    Stage::StageType::UpsAndDowns,
                                                 Stage::StageType::DiggingDown,   Stage::StageType::CarAccident,
                                                 Stage::StageType::CrossTheGorge, Stage::StageType::PressToContinue,
                                                 Stage::StageType::EasyMoney,     Stage::StageType::FastDelivery};

// Stages for trying things out while making the game: never in the stage list.
constexpr const char* kDevelopmentStages[] = {"ProvingGround"};

// Feeds only the list shown in messages. Parse checks a scene name through SceneFromName, so a new
// scene has to be known in both places.
constexpr SceneType kScenes[] = {SceneType::Bootstrap, SceneType::MainMenu, SceneType::Manufacture,
                                 SceneType::Construction};

// The separator is added only once out holds text, so an empty range gives an empty string. The
// callable has to return a string object, because two character pointers cannot be added; that is
// why ValidStages wraps its plain names in std::string.
template <typename Range, typename Name>
std::string JoinNames(const Range& range, Name name) {
    std::string out;
    for (const auto& item : range) out += (out.empty() ? "" : ", ") + name(item);
    return out;
}

// The whole text must be a number: "12" passes, while "12a" stops before the end, "-3" fails the
// sign check, and an empty or overflowing text sets an error code. The target may already have
// been written when this returns false.
bool ParseCount(const std::string& text, int64_t& out) {
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && p == end && out >= 0;
}

CommandLine::Result Mistake(std::string message) {
    CommandLine::Result r;
    r.What = CommandLine::Outcome::Exit;
    r.ExitCode = CommandLine::kBadUsage;
    r.Message = "winchworks: " + std::move(message) + "\nRun 'winchworks --help' for the options.\n";
    return r;
}
}  // namespace

std::string CommandLine::ValidLanguages() {
    return JoinNames(engine::Localization::SupportedLocales(), [](const engine::Locale& l) { return l.Code; });
}

std::string CommandLine::ValidScenes() { return JoinNames(kScenes, SceneName); }

std::string CommandLine::ValidStages() {
    return JoinNames(kStartableStages, [](Stage::StageType t) { return Stage::ToString(t); }) + ", " +
           JoinNames(kDevelopmentStages, [](const char* name) { return std::string(name); });
}

CommandLine::Result CommandLine::Parse(int argc, const char* const* argv) {
    engine::AppOptions o;
    CLI::App cli{"Winchworks: design a crane in the garage, then drive it through the stages."};
    // Empty means "not given" for these, so the checks further down skip them and the defaults
    // stay.
    std::string frames, size, dataDir, cloudDir, script;
    cli.add_flag("--headless", o.Headless, "Run with no window and no sound (tests, screenshots)");
    cli.add_option("--frames", frames, "Quit after N frames");
    cli.add_option("--screenshot", o.Screenshot, "Write the last frame as a PNG file");
    cli.add_option("--size", size, "Window or surface size, WxH (default 1280x720)");
    cli.add_option("--data-dir", dataDir, "Folder of the player's data (the preference store)");
    cli.add_option("--cloud-dir", cloudDir,
                   "Folder that stands for the cloud saves (default: cloud/ beside the store)");
    cli.add_option("--lang", o.Lang, "Language for this run: " + ValidLanguages());
    cli.add_flag("--mute", o.Mute, "No sound");
    auto* seed = cli.add_option("--seed", o.Seed, "Seed of the random source");
    cli.add_option("--scene", o.Scene, "Start in this scene: " + ValidScenes());
    cli.add_option("--stage", o.Stage, "Stage to play in the Construction scene");
    cli.add_option("--input-script", script, "Play scripted input from FILE (one event per line)");
    bool drawEveryFrame = false;
    cli.add_flag("--draw-every-frame", drawEveryFrame,
                 "Headless: draw every frame, not only the ones written as screenshots (the game plays the same)");
    std::string physicsHash;
    cli.add_option("--physics-hash", physicsHash,
                   "At the end of the run, write the physics state hash of the scene to FILE (determinism checks)");
    try {
        // CLI11 reports help by throwing. CallForHelp derives from ParseError, so it must be
        // caught first, or --help would end as a mistake with exit code 2.
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        Result r;
        r.What = Outcome::Exit;
        r.Message = cli.help();
        return r;
    } catch (const CLI::ParseError& e) {
        return Mistake(e.what());
    }
    // The seed's value cannot show whether it was given, since a user may type the default; the
    // option's count can.
    o.SeedSet = seed->count() > 0;
    o.DrawOnlyShotFrames = o.Headless && !drawEveryFrame;

    if (!frames.empty() && !ParseCount(frames, o.Frames))
        return Mistake(fmt::format("--frames must be a whole number, 0 or more; got '{}'", frames));
    if (!size.empty()) {
        std::smatch m;
        // Five digits at most keep std::stoi within int. A text such as 99999x99999 therefore
        // still converts and is then refused by the kMaxSide test.
        static const std::regex re("^([0-9]{1,5})x([0-9]{1,5})$");
        bool ok = std::regex_match(size, m, re);
        int w = ok ? std::stoi(m[1]) : 0, h = ok ? std::stoi(m[2]) : 0;
        if (!ok || w < kMinWidth || h < kMinHeight || w > kMaxSide || h > kMaxSide)
            return Mistake(fmt::format("--size must be WxH from {}x{} to {}x{}; got '{}'", kMinWidth, kMinHeight,
                                       kMaxSide, kMaxSide, size));
        o.Width = w;
        o.Height = h;
    }
    if (!o.Lang.empty()) {
        const auto& locales = engine::Localization::SupportedLocales();
        if (std::none_of(locales.begin(), locales.end(), [&](const engine::Locale& l) { return l.Code == o.Lang; }))
            return Mistake(
                fmt::format("unknown language '{}' for --lang; the languages are: {}", o.Lang, ValidLanguages()));
    }
    if (!o.Scene.empty() && !SceneFromName(o.Scene))
        return Mistake(fmt::format("unknown scene '{}' for --scene; the scenes are: {}", o.Scene, ValidScenes()));
    if (!o.Stage.empty()) {
        auto stage = Stage::ParseStageType(o.Stage);
        // Development stages are matched by their text and need no StageType. Any other name must
        // parse and also be in kStartableStages, so a real stage type outside that list is refused
        // too; the null test comes before *stage is read.
        const bool development = std::find(std::begin(kDevelopmentStages), std::end(kDevelopmentStages), o.Stage) !=
                                 std::end(kDevelopmentStages);
        if (!development && (!stage || std::find(std::begin(kStartableStages), std::end(kStartableStages), *stage) ==
                                           std::end(kStartableStages)))
            return Mistake(fmt::format("unknown stage '{}' for --stage; the stages are: {}", o.Stage, ValidStages()));
    }
    o.DataDir = dataDir;
    o.CloudDir = cloudDir;
    o.InputScript = script;
    if (!script.empty()) {
        std::string error;
        // Loaded here only to report a bad script before anything starts. The result is dropped
        // and just the path is kept; Game::Start loads the script again.
        if (!engine::InputScript::Load(script, error)) return Mistake(error);
    }
    Result r;
    r.Options = std::move(o);
    r.PhysicsHashFile = physicsHash;
    return r;
}

}  // namespace App
