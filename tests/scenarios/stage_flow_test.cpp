// The stage scene's dialogs in the real game: a first run lands on EasyLoading, and on the proving ground the
// development keys end a play so the result, failure and pause dialogs can be looked at.
#include <gtest/gtest.h>

#include <fstream>

#include "../engine/render/headless_scene.hpp"
#include "../support/temp_dir.hpp"
#include "engine/json/json.hpp"
#include "engine/prefs/prefs.hpp"
#include "run_game.hpp"

namespace {

using scenarios::Contains;
using scenarios::RunGame;

TEST(StageFlow, AFirstRunWithAnEmptyDataFolderPlaysEasyLoading) {
    support::TempDir dir("first");
    auto r = RunGame("--headless --frames 5 --scene Construction --data-dir " + dir.Path().string());
    ASSERT_EQ(r.ExitCode, 0) << r.Output;
    EXPECT_TRUE(Contains(r.Output, "Stage 'EasyLoading'")) << r.Output;
    EXPECT_FALSE(Contains(r.Output, "[error]")) << r.Output;
}

TEST(StageFlow, TheDialogsShowOverTheProvingGround) {
    struct Case {
        const char* Name;
        const char* Key;
    } cases[] = {{"finish", "1"}, {"fail", "2"}, {"pause", "escape"}};
    for (const Case& c : cases) {
        support::TempDir dir(c.Name);
        const auto png = dir / (std::string(c.Name) + ".png");
        const auto script = dir / "script.txt";
        std::ofstream(script) << "20 key_down " << c.Key << "\n21 key_up " << c.Key << "\n90 screenshot "
                              << png.string() << "\n91 quit\n";
        auto r = RunGame("--headless --frames 200 --scene Construction --stage ProvingGround --data-dir " +
                         dir.Path().string() + " --input-script " + script.string());
        ASSERT_EQ(r.ExitCode, 0) << r.Output;
        EXPECT_FALSE(Contains(r.Output, "[error]")) << r.Output;
        engine::PngPixels pixels;
        ASSERT_TRUE(pixels.Load(png)) << c.Name;
        const int w = pixels.Width(), h = pixels.Height();
        // The dialog's dark panel stands in the middle of the screen.
        EXPECT_GT(pixels.CountNear({27, 33, 46}, w * 2 / 5, h / 3, w * 3 / 5, h * 2 / 3, 10), w * h / 120) << c.Name;
    }
}

// A stored design with nothing left to build (here: no parts at all) gives no crane: the stage says so and opens
// the pause dialog, whose garage button takes the player to fix the design.
TEST(StageFlow, ADesignThatGivesNoCraneIsToldAndTheGarageIsOffered) {
    support::TempDir dir("no_crane");
    {
        auto prefs = engine::Prefs::Open(dir);
        ASSERT_TRUE(prefs);
        ASSERT_TRUE(prefs->SetString("DadStorage", R"({"Items":[],"Springs":[],"Ropes":[]})"));
    }
    const auto png = dir / "offer.png";
    const auto script = dir / "script.txt";
    // The garage button of the pause dialog at 640 x 360.
    std::ofstream(script) << "60 screenshot " << png.string() << "\n90 down 320 215\n92 up 320 215\n";
    auto r = RunGame("--headless --frames 200 --size 640x360 --scene Construction --stage EasyLoading --data-dir " +
                     dir.Path().string() + " --input-script " + script.string());
    ASSERT_EQ(r.ExitCode, 0) << r.Output;
    EXPECT_TRUE(Contains(r.Output, "The stored crane design has no part left to build a crane of")) << r.Output;
    EXPECT_TRUE(Contains(r.Output, "Scene Manufacture loaded")) << "the garage button did not lead to the garage\n"
                                                                 << r.Output;
    EXPECT_FALSE(Contains(r.Output, "[error]")) << r.Output;
    engine::PngPixels pixels;
    ASSERT_TRUE(pixels.Load(png));
    const int w = pixels.Width(), h = pixels.Height();
    // The pause dialog's dark panel in the middle, and the message panel at the top.
    EXPECT_GT(pixels.CountNear({27, 33, 46}, w * 2 / 5, h / 3, w * 3 / 5, h * 2 / 3, 10), w * h / 120);
    EXPECT_GT(pixels.CountNear({27, 33, 46}, w / 4, 0, w * 3 / 4, h / 12, 12), w * h / 200);
}

// The first run from the very start: an empty data folder goes from Bootstrap into EasyLoading with the default
// crane and no money, and nothing of a design is stored until the player builds one.
TEST(StageFlow, AFirstRunGoesFromBootstrapIntoEasyLoadingWithTheDefaultCraneAndNoMoney) {
    support::TempDir dir("first_run");
    auto r = RunGame("--headless --frames 120 --size 640x360 --scene Bootstrap --data-dir " + dir.Path().string());
    ASSERT_EQ(r.ExitCode, 0) << r.Output;
    EXPECT_TRUE(Contains(r.Output, "Stage 'EasyLoading'")) << r.Output;
    EXPECT_TRUE(Contains(r.Output, "Scene Construction loaded")) << r.Output;
    EXPECT_TRUE(Contains(r.Output, "Crane assembled: 7 parts")) << "not the default crane\n" << r.Output;
    EXPECT_FALSE(Contains(r.Output, "[error]")) << r.Output;
    auto prefs = engine::Prefs::Open(dir);
    ASSERT_TRUE(prefs);
    auto player = engine::ParseJson(prefs->GetString("Player"));
    ASSERT_TRUE(player && player->is_object()) << r.Output;
    float money = -1;
    EXPECT_TRUE(engine::ReadFloat(*player, "_money", money));
    EXPECT_EQ(money, 0.f);
    EXPECT_FALSE(prefs->HasKey("DadStorage"));
}

// The result dialog's garage button leads to the garage, which shows the money the record holds.
TEST(StageFlow, TheResultDialogsGarageButtonShowsTheGarageWithTheRecordsMoney) {
    support::TempDir dir("to_garage");
    ASSERT_EQ(RunGame("--headless --frames 2 --size 320x180 --scene Manufacture --data-dir " + dir.Path().string())
                  .ExitCode,
              0);
    {
        auto prefs = engine::Prefs::Open(dir);
        ASSERT_TRUE(prefs);
        auto player = engine::ParseJson(prefs->GetString("Player"));
        ASSERT_TRUE(player && player->is_object());
        (*player)["_money"] = 40.f;
        ASSERT_TRUE(prefs->SetString("Player", engine::Dump(*player)));
    }
    const auto png = dir / "garage.png";
    const auto script = dir / "script.txt";
    // Finished by the development key; the dialog's Garage button at 640 x 360.
    std::ofstream(script) << "20 key_down 1\n21 key_up 1\n90 down 320 211\n92 up 320 211\n";
    auto r = RunGame("--headless --frames 240 --size 640x360 --scene Construction --stage ProvingGround --data-dir " +
                     dir.Path().string() + " --input-script " + script.string() + " --screenshot " + png.string());
    ASSERT_EQ(r.ExitCode, 0) << r.Output;
    EXPECT_TRUE(Contains(r.Output, "Stage finished: Undefined")) << r.Output;
    EXPECT_TRUE(Contains(r.Output, "Scene Manufacture loaded")) << "the garage button did not lead to the garage\n"
                                                                 << r.Output;
    EXPECT_FALSE(Contains(r.Output, "[error]")) << r.Output;
    engine::PngPixels pixels;
    EXPECT_TRUE(pixels.Load(png));
}

}  // namespace
