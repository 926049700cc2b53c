// The garage scene as composed by ManufactureSceneInstaller, in a headless application.
#include "game/manufacture/manufacture_scene_installer.hpp"
#include "../../support/temp_dir.hpp"

#include <gtest/gtest.h>

#include "engine/input/input.hpp"

#include <filesystem>

#include "../../engine/render/headless_scene.hpp"
#include "game/grid/grid_cell_repository.hpp"
#include "game/player/player_model.hpp"
#include "garage_scene_fixture.hpp"

namespace {

using namespace GarageSceneTest;

TEST(GarageScene, BuildsEveryCellAndShowsTheDefaultDesignOnTheWorkshop) {
    GarageScene garage({}, support::kLayoutWidth, support::kLayoutHeight);  // looks at pixels
    ASSERT_TRUE(garage.Ok());
    auto& cells = garage.Get<Grid::GridCellRepository>();
    int count = 0;
    cells.Go([&](Grid::GridCellController&) { ++count; });
    EXPECT_EQ(count, 40 * 30);

    garage.PlaceDefaultDesign();
    EXPECT_EQ(garage.Get<Dad::DadItemsRepository>().Cnt(), int(DefaultDesign().size()));
    // Boom and tower share a cell; everything else lies alone.
    EXPECT_EQ(cells.Get(19, 17)->StorageModel().Cnt(), 2);
    EXPECT_EQ(cells.Get(21, 12)->StorageModel().Cnt(), 1);

    garage.Frames(3);
    support::TempDir shots("garage-default-design");
    const auto png = shots / "garage-default-design.png";
    ASSERT_TRUE(garage.App().App().SaveScreenshot(png.string()));
    garage.Frames(1);
    engine::PngPixels pixels;
    ASSERT_TRUE(pixels.Load(png));
    EXPECT_GT(pixels.DistinctColours(), 200) << "a workshop, a grid and parts, not a flat frame";
    // The tower's orange stands where the design's middle is on screen.
    const engine::Vec2 tower = garage.ScreenOfBox({19, 13}, {1, 6});
    EXPECT_GT(pixels.CountNear({245, 158, 31}, int(tower.x) - 20, int(tower.y) - 60, int(tower.x) + 20,
                               int(tower.y) + 60, 30),
              50);
}

TEST(GarageScene, WhileAPartIsDraggedTheCellsShowWhereItMayLie) {
    GarageScene garage({}, support::kLayoutWidth, support::kLayoutHeight);  // looks at pixels
    ASSERT_TRUE(garage.Ok());
    garage.PlaceDefaultDesign();
    garage.Get<Player::PlayerModel>().AddMoney(1000);
    auto& dad = garage.Get<Dad::DadModel>();
    const engine::Vec2 pointer = garage.ScreenOfBox({8, 14}, {1, 2});
    // The pointer stays held: a drag whose pointer is up is settled at the end of the frame.
    engine::Input::Current().PointerDown(0, pointer);
    ASSERT_NE(dad.BeginDrag(CranePartType::Tower, pointer), nullptr);
    garage.Frames(2);
    support::TempDir shots("garage-dragging");
    const auto png = shots / "garage-dragging.png";
    ASSERT_TRUE(garage.App().App().SaveScreenshot(png.string()));
    garage.Frames(1);
    engine::PngPixels pixels;
    ASSERT_TRUE(pixels.Load(png));
    // Open wall is green; the cell between the base and the engine is red, as every tower covering it would
    // overlap one of them.
    auto greenish = [&](engine::Vec2 at) {
        const engine::Rgb c = pixels.At(int(at.x), int(at.y));
        return c.g > c.r + 20;
    };
    auto reddish = [&](engine::Vec2 at) {
        const engine::Rgb c = pixels.At(int(at.x), int(at.y));
        return c.r > c.g + 20;
    };
    const float cell = garage.PixelsPerCell();
    const engine::Vec2 openWall = garage.ScreenOfBox({8, 20}, {1, 1}) + engine::Vec2{cell * 0.3f, cell * 0.3f};
    EXPECT_TRUE(greenish(openWall));
    EXPECT_TRUE(reddish(garage.ScreenOfBox({18, 13}, {1, 1})));

    dad.EndDrag(pointer);
    EXPECT_EQ(garage.Get<Dad::DadItemsRepository>().Cnt(), int(DefaultDesign().size()) + 1);
    engine::Input::Current().PointerUp(0, pointer);
    garage.Frames(2);
}

}  // namespace
