// Whole-game runs of the real binary, headless, as a player would start it.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <fstream>

#include "../support/temp_dir.hpp"
#include "run_game.hpp"

namespace {

using scenarios::Contains;
using scenarios::RunGame;
using support::TempDir;

TEST(Startup, FirstRunOpensTheFirstStageAndLaterRunsTheMenu) {
    // All three runs share this folder, and what the first one leaves in it is what makes the
    // later ones open the menu.
    TempDir dir("startup");
    // Nothing here looks at pixels: the smallest window the game accepts draws fastest.
    std::string args = "--headless --frames 40 --size 320x240 --data-dir " + dir.Path().string();
    auto first = RunGame(args);
    ASSERT_EQ(first.ExitCode, 0) << first.Output;
    auto boot = first.Output.find("Scene Bootstrap loaded");
    ASSERT_NE(boot, std::string::npos) << first.Output;
    // The search starts at the Bootstrap message, so the stage has to load after it and not merely
    // somewhere in the output.
    EXPECT_NE(first.Output.find("Scene Construction loaded", boot), std::string::npos) << first.Output;
    EXPECT_FALSE(Contains(first.Output, "Scene MainMenu loaded"));

    // The second round shows that a start into the menu leaves the folder in a state that leads to
    // the menu again.
    for (int run = 0; run < 2; ++run) {
        auto later = RunGame(args);
        ASSERT_EQ(later.ExitCode, 0) << later.Output;
        EXPECT_TRUE(Contains(later.Output, "Scene Bootstrap loaded"));
        EXPECT_TRUE(Contains(later.Output, "Scene MainMenu loaded")) << later.Output;
        EXPECT_FALSE(Contains(later.Output, "Scene Construction loaded"));
    }
}

TEST(Startup, ScreenshotOfTheLastFrameIsAPng) {
    TempDir dir("shot");
    auto png = dir / "last.png";
    auto r = RunGame("--headless --frames 30 --scene MainMenu --data-dir " + dir.Path().string() + " --screenshot " +
                     png.string());
    ASSERT_EQ(r.ExitCode, 0) << r.Output;
    std::ifstream in(png, std::ios::binary);
    // A file that could not be opened gives an empty string here and fails the size check, which
    // also has to come before substr, since that throws when its start lies past the end.
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    ASSERT_GT(bytes.size(), 1000u);  // a blank frame compresses to a few hundred bytes
    // The PNG signature has a non-text byte at index 0, and the three letters follow it.
    EXPECT_EQ(bytes.substr(1, 3), "PNG");
}

TEST(Startup, TheScreenshotIsWrittenWhenTheRunEndsByAScriptedQuit) {
    TempDir dir("quitshot");
    auto script = dir / "quit.txt";
    std::ofstream(script) << "12 quit\n";
    auto png = dir / "last.png";
    // There is no --frames here, so the scripted quit at frame 12 has to end the run; if it were
    // ignored, RunGame would wait for the game's output to close.
    auto r = RunGame("--headless --scene MainMenu --data-dir " + dir.Path().string() + " --input-script " +
                     script.string() + " --screenshot " + png.string());
    ASSERT_EQ(r.ExitCode, 0) << r.Output;
    EXPECT_TRUE(std::filesystem::exists(png)) << r.Output;
}

TEST(Startup, SigtermEndsAnEndlessRunCleanly) {
    TempDir dir("sigterm");
    // No frame limit: only the signal can end this run. The shell reports how the game ended.
    std::string cmd = std::string("SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null ") + WINCHWORKS_BINARY +
                      " --headless --scene MainMenu --data-dir " + dir.Path().string() +
                      " > /dev/null 2>&1 & pid=$!; sleep 2; kill -TERM $pid; wait $pid; echo $?";
    auto start = std::chrono::steady_clock::now();
    FILE* p = popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    char buf[32] = {};
    ASSERT_NE(std::fgets(buf, sizeof buf, p), nullptr);
    // This status would be that of the shell, whose last command is echo, so the game's code is
    // taken from the text instead.
    pclose(p);
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // fgets keeps the line break, hence "0\n".
    EXPECT_EQ(std::string(buf), "0\n") << "128 + 15 would mean the signal killed the game";
    EXPECT_LT(seconds, 30.0);  // a hang is the fault looked for, not a slow frame
}

TEST(Startup, BadCommandLinesExitWithCodeTwoAndAMessage) {
    TempDir dir("badargs");
    auto bad = dir / "bad.txt";
    // `down` takes an x and a y; this line has just one number, and the message must name the line
    // it stands on.
    std::ofstream(bad) << "5 down 10\n";
    // Each pair holds the arguments and a piece of text the refusal must contain. 12by3 cannot be
    // read as a size at all, while 0x0 and 99999x720 can but lie outside the accepted range, so
    // they expect a different message.
    const std::pair<std::string, std::string> cases[] = {
        {"--no-such-option", "no-such-option"},
        {"--frames many", "frames"},
        {"--size 12by3", "--size"},
        {"--input-script /nonexistent/file.txt", "cannot read"},
        {"--input-script " + bad.string(), "line 1"},
        // A name that is not one of ours lists the ones that are.
        {"--lang fr", "en, zh-Hans"},
        {"--scene Foo", "Bootstrap, MainMenu, Manufacture, Construction"},
        {"--stage Nonexistent", "EasyLoading, Potholes"},
        {"--stage _________", "FastDelivery"},
        {"--size 0x0", "320x180 to 8192x8192"},
        {"--size 99999x720", "320x180 to 8192x8192"},
        {"--frames -3", "0 or more"},
    };
    for (auto& [args, message] : cases) {
        // Most cases set no frame limit, so a bad option that was accepted would leave the game
        // running and this call waiting.
        auto r = RunGame("--headless --data-dir " + dir.Path().string() + " " + args);
        // EXPECT instead of ASSERT lets the remaining cases run after one fails, and the printed
        // arguments tell which it was.
        EXPECT_EQ(r.ExitCode, 2) << args << "\n" << r.Output;
        EXPECT_TRUE(Contains(r.Output, message)) << args << "\n" << r.Output;
    }
}

TEST(Startup, ScriptedTapOnTheMenuOpensTheGarage) {
    TempDir dir("tap");
    auto script = dir / "tap.txt";
    // The garage button is the second in the top-left corner of a 1280x720 menu, over the menu's crane.
    std::ofstream(script) << "# tap the garage button\n"
                             "20 move 167 133\n"
                             "21 down 167 133\n"
                             "23 up 167 133\n"
                             "60 screenshot "
                          << (dir / "garage.png").string()
                          << "\n"
                             "61 quit\n";
    // The limit of 200 frames ends the run even if the scripted quit at 61 does not.
    auto r = RunGame("--headless --frames 200 --scene MainMenu --data-dir " + dir.Path().string() + " --input-script " +
                     script.string());
    ASSERT_EQ(r.ExitCode, 0) << r.Output;
    EXPECT_TRUE(Contains(r.Output, "Scene Manufacture loaded")) << r.Output;
    EXPECT_TRUE(std::filesystem::exists(dir / "garage.png"));
}

}  // namespace
