// The stage scene started on a named stage: what the player sees, and a refusal of stages that cannot be played.
#include <gtest/gtest.h>

#include "../engine/render/headless_scene.hpp"
#include "../support/temp_dir.hpp"
#include "run_game.hpp"

namespace {

using scenarios::Contains;
using scenarios::RunGame;

TEST(StageStart, TheProvingGroundShowsItsGroundAtThePlayerStart) {
    support::TempDir dir("proving");
    auto png = dir / "proving.png";
    auto r = RunGame("--headless --frames 10 --scene Construction --stage ProvingGround --data-dir " +
                     dir.Path().string() + " --screenshot " + png.string());
    ASSERT_EQ(r.ExitCode, 0) << r.Output;
    EXPECT_TRUE(Contains(r.Output, "Stage 'ProvingGround'")) << r.Output;
    EXPECT_FALSE(Contains(r.Output, "[error]")) << r.Output;

    engine::PngPixels pixels;
    ASSERT_TRUE(pixels.Load(png));
    const int w = pixels.Width(), h = pixels.Height();
    // The camera follows the crane standing at the start on the ground: the map's sky above, its dust ground along
    // the bottom of the picture.
    EXPECT_GT(pixels.CountNear({0x9c, 0xcb, 0xe8}, 0, 0, w, h / 3, 6), w * h / 4);
    EXPECT_GT(pixels.CountNear({0x8a, 0x6a, 0x4a}, 0, h * 5 / 6, w, h, 6), w * h / 8);
}

TEST(StageStart, AStageWithoutAPlayableMapIsRefusedBeforeTheGameStarts) {
    support::TempDir dir("nostage");
    // Potholes is a stage of the game without a map yet: a clear message and a failed start, not an empty scene.
    auto r = RunGame("--headless --frames 5 --scene Construction --stage Potholes --data-dir " + dir.Path().string());
    EXPECT_EQ(r.ExitCode, 1) << r.Output;
    EXPECT_TRUE(Contains(r.Output, "stage 'Potholes' has no map")) << r.Output;
}

}  // namespace
