// Whole-game runs of the real binary, headless, as a player would start it.
#include <gtest/gtest.h>

#include <fstream>

#include "../support/temp_dir.hpp"
#include "run_game.hpp"

namespace {

using scenarios::Contains;
using scenarios::RunGame;
using support::TempDir;

TEST(Startup, FirstRunOpensTheFirstStageAndLaterRunsTheMenu) {
    TempDir dir("startup");
    // Nothing here looks at pixels: the smallest window the game accepts draws fastest.
    std::string args = "--headless --frames 40 --size 320x240 --data-dir " + dir.Path().string();
    auto first = RunGame(args);
    ASSERT_EQ(first.ExitCode, 0) << first.Output;
    auto boot = first.Output.find("Scene Bootstrap loaded");
    ASSERT_NE(boot, std::string::npos) << first.Output;
    EXPECT_NE(first.Output.find("Scene Construction loaded", boot), std::string::npos) << first.Output;
    EXPECT_FALSE(Contains(first.Output, "Scene MainMenu loaded"));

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
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    ASSERT_GT(bytes.size(), 1000u);  // a blank frame compresses to a few hundred bytes
    EXPECT_EQ(bytes.substr(1, 3), "PNG");
}

TEST(Startup, BadCommandLinesExitWithCodeTwoAndAMessage) {
    TempDir dir("badargs");
    auto bad = dir / "bad.txt";
    std::ofstream(bad) << "5 down 10\n";
    const std::pair<std::string, std::string> cases[] = {
        {"--no-such-option", "no-such-option"},
        {"--frames many", "frames"},
        {"--size 12by3", "--size"},
        {"--input-script /nonexistent/file.txt", "cannot read"},
        {"--input-script " + bad.string(), "line 1"},
    };
    for (auto& [args, message] : cases) {
        auto r = RunGame("--headless --data-dir " + dir.Path().string() + " " + args);
        EXPECT_EQ(r.ExitCode, 2) << args << "\n" << r.Output;
        EXPECT_TRUE(Contains(r.Output, message)) << args << "\n" << r.Output;
    }
}

TEST(Startup, ScriptedTapOnTheMenuOpensTheGarage) {
    TempDir dir("tap");
    auto script = dir / "tap.txt";
    // The garage button sits below the centre of a 1280x720 menu.
    std::ofstream(script) << "# tap the garage button\n"
                             "20 move 640 395\n"
                             "21 down 640 395\n"
                             "23 up 640 395\n"
                             "60 screenshot "
                          << (dir / "garage.png").string()
                          << "\n"
                             "61 quit\n";
    auto r = RunGame("--headless --frames 200 --scene MainMenu --data-dir " + dir.Path().string() + " --input-script " +
                     script.string());
    ASSERT_EQ(r.ExitCode, 0) << r.Output;
    EXPECT_TRUE(Contains(r.Output, "Scene Manufacture loaded")) << r.Output;
    EXPECT_TRUE(std::filesystem::exists(dir / "garage.png"));
}

}  // namespace
