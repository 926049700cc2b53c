// The live garage grid: cell objects, their colours while a part is dragged, and the cells' part lists as parts
// are dragged, stretched and removed through the running scene.
#include "game/grid/grid_cell_view.hpp"

#include <gtest/gtest.h>

#include <string>

#include "../manufacture/garage_scene_fixture.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/render/tile_layer.hpp"
#include "engine/scene/entity.hpp"
#include "game/dad/dad_item_edit_model.hpp"
#include "game/grid/grid_cell_status_model.hpp"

namespace {

using namespace GarageSceneTest;
using Core::AvailabilityType;

engine::Color CellColour(GarageScene& garage, Vec2Int cell) {
    engine::Entity* grid = garage.Scene().FindRoot("Grid");
    EXPECT_NE(grid, nullptr);
    EXPECT_NE(grid->Find("Cell " + std::to_string(cell.x) + "," + std::to_string(cell.y)), nullptr);
    auto* tiles = grid->Find("Cells")->GetComponent<engine::TileLayer>();
    const engine::Tile* tile = tiles ? tiles->GetTile(cell) : nullptr;
    EXPECT_NE(tile, nullptr);
    return tile ? tile->Tint : engine::Color{};
}

std::vector<Dad::DadItemController*> PartsAt(GarageScene& garage, Vec2Int cell) {
    std::vector<Dad::DadItemController*> parts;
    garage.Get<Grid::GridCellRepository>().Get(cell)->StorageModel().Go(
        [&](Dad::DadItemController& p) { parts.push_back(&p); });
    return parts;
}

// The part whose tap area is under a world point, as the pointer dispatcher would find it.
Dad::DadItemController* PartUnder(GarageScene& garage, engine::Vec2 world) {
    for (engine::Collider* c : engine::PhysicsWorld::Find(garage.Scene())->OverlapPoint(world))
        if (auto* view = c->Owner().GetComponent<Dad::DadItemView>()) return view->Controller();
    return nullptr;
}

TEST(GridCellView, CellsSitOnTheirCornersAndTintGreenWhereTheDraggedPartFitsAndRedElsewhere) {
    GarageScene garage;
    ASSERT_TRUE(garage.Ok());
    auto& grid = garage.Get<Grid::GridModel>();
    engine::Entity* cellObject = garage.Scene().FindRoot("Grid")->Find("Cell 39,29");
    ASSERT_NE(cellObject, nullptr);
    EXPECT_TRUE(cellObject->GetTransform().Position() == grid.GetWorldPos({39, 29}));

    // A wheel sits at (20, 10); a new 2 x 1 engine may lie anywhere but on it.
    garage.Place(CranePartType::RotatingWheel, {20, 10});
    auto& dad = garage.Get<Dad::DadModel>();
    ASSERT_NE(dad.BeginDrag(CranePartType::LightLiftingEngine, garage.ScreenOfBox({5, 5}, {2, 1})), nullptr);
    const engine::Color green = Grid::GridCellStatusModel::StatusColor(AvailabilityType::Available);
    const engine::Color red = Grid::GridCellStatusModel::StatusColor(AvailabilityType::UnAvailable);
    const engine::Color white = Grid::GridCellStatusModel::StatusColor(AvailabilityType::Undefined);
    EXPECT_TRUE(CellColour(garage, {20, 10}) == red);
    EXPECT_TRUE(CellColour(garage, {19, 10}) == green);
    EXPECT_TRUE(CellColour(garage, {21, 10}) == green);
    EXPECT_TRUE(CellColour(garage, {0, 0}) == green);
    EXPECT_TRUE(CellColour(garage, {39, 29}) == green) << "an engine anchored at (38, 29) covers it";

    dad.EndDrag({});  // no money: the new engine is taken back
    for (Vec2Int c : {Vec2Int{20, 10}, Vec2Int{19, 10}, Vec2Int{0, 0}}) EXPECT_TRUE(CellColour(garage, c) == white);
}

TEST(GridCellView, APartThatFitsNowhereTurnsEveryCellRed) {
    GarageScene garage;
    ASSERT_TRUE(garage.Ok());
    // The base may not overlap anything, and a base as wide as the grid only fits on an empty row, and every row holds
    // a wheel.
    for (int y = 0; y < 30; ++y) garage.Place(CranePartType::RotatingWheel, {y % 2 ? 0 : 39, y});
    auto& base = garage.Place(CranePartType::BaseWheelsHeavy, {10, 10});
    base.SizeModel().SetSize({40, 1});
    auto& dad = garage.Get<Dad::DadModel>();
    dad.BeginDrag(base, garage.ScreenOfBox({10, 10}, {40, 1}));
    int red = 0;
    garage.Get<Grid::GridCellRepository>().Go(
        [&](Grid::GridCellController& c) { red += c.StatusModel().Status() == AvailabilityType::UnAvailable; });
    EXPECT_EQ(red, 40 * 30);
    EXPECT_TRUE(CellColour(garage, {5, 5}) == Grid::GridCellStatusModel::StatusColor(AvailabilityType::UnAvailable));
    dad.EndDrag({});
}

TEST(GridViews, CellListsAndTapAreasFollowMovesStretchesAndRemoval) {
    GarageScene garage;
    ASSERT_TRUE(garage.Ok());
    auto& grid = garage.Get<Grid::GridModel>();
    auto& boom = garage.Place(CranePartType::Boom, {10, 10}, {3, 1});
    garage.Frames(2);
    EXPECT_EQ(PartUnder(garage, grid.GetCellWorldCenter({11, 10}).xy()), &boom);

    // Dragged two cells to the right with the pointer.
    auto& dad = garage.Get<Dad::DadModel>();
    dad.BeginDrag(boom, garage.ScreenOfBox({10, 10}, {3, 1}));
    dad.Drag(garage.ScreenOfBox({12, 10}, {3, 1}));
    dad.EndDrag({});
    EXPECT_EQ(boom.PosModel().CellPos(), (Vec2Int{12, 10}));
    EXPECT_TRUE(PartsAt(garage, {10, 10}).empty());
    EXPECT_TRUE(PartsAt(garage, {11, 10}).empty());
    for (int x = 12; x < 15; ++x) EXPECT_EQ(PartsAt(garage, {x, 10}).size(), 1u) << x;
    EXPECT_TRUE(GarageScene::ObjectOf(boom).GetTransform().Position() == grid.GetWorldPos({12, 10}));
    garage.Frames(2);
    EXPECT_EQ(PartUnder(garage, grid.GetCellWorldCenter({10, 10}).xy()), nullptr);
    EXPECT_EQ(PartUnder(garage, grid.GetCellWorldCenter({14, 10}).xy()), &boom);

    // Stretched by one cell (paid for).
    auto& player = garage.Get<Player::PlayerModel>();
    player.AddMoney(100);
    ASSERT_TRUE(garage.Get<Dad::DadItemEditModel>().Plus(boom));
    EXPECT_EQ(PartsAt(garage, {15, 10}).size(), 1u);
    garage.Frames(2);
    EXPECT_EQ(PartUnder(garage, grid.GetCellWorldCenter({15, 10}).xy()), &boom);

    // Removed: out of every cell and, at the end of the frame, out of the scene.
    garage.Get<Dad::DadItemEditModel>().Remove(boom);
    for (int x = 10; x < 17; ++x) EXPECT_TRUE(PartsAt(garage, {x, 10}).empty()) << x;
    EXPECT_EQ(garage.Get<Dad::DadItemsRepository>().Cnt(), 0);
    garage.Frames(2);
    EXPECT_TRUE(garage.Scene().FindAll<Dad::DadItemView>().empty());
    EXPECT_EQ(PartUnder(garage, grid.GetCellWorldCenter({13, 10}).xy()), nullptr);
}

}  // namespace
