// The garage of the real game, started headless on its own scene.
#include <gtest/gtest.h>

#include <filesystem>

#include "../engine/render/headless_scene.hpp"
#include "../support/temp_dir.hpp"
#include "run_game.hpp"

namespace {

TEST(GarageScreenshot, TheGarageSceneShowsTheWorkshopAndTheGrid) {
    support::TempDir dir("garage_shot");
    auto png = dir / "garage.png";
    auto r = scenarios::RunGame("--headless --frames 20 --scene Manufacture --data-dir " + dir.Path().string() +
                                " --screenshot " + png.string());
    ASSERT_EQ(r.ExitCode, 0) << r.Output;
    EXPECT_TRUE(scenarios::Contains(r.Output, "Scene Manufacture loaded")) << r.Output;
    EXPECT_FALSE(scenarios::Contains(r.Output, "Part catalogue:")) << r.Output;

    engine::PngPixels pixels;
    ASSERT_TRUE(pixels.Load(png));
    EXPECT_GT(pixels.DistinctColours(), 40) << "not a blank or flat frame";
    // The hazard edge of the floor (its orange seen through the grid's pale cells) runs across the whole width,
    // below the middle of the screen.
    const int w = pixels.Width(), h = pixels.Height();
    EXPECT_GT(pixels.CountNear({246, 172, 66}, 0, h / 2, w, h, 25), w * 2);
}

}  // namespace
