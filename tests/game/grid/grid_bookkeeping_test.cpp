// The cells' lists of covering parts, the parts' grid links and the availability marks of a drag.
#include <gtest/gtest.h>

#include <vector>

#include "../dad/garage_fixture.hpp"
#include "game/grid/grid_item_model.hpp"

namespace {

using namespace GarageTest;
using Core::AvailabilityType;
using Core::DeathReason;

// Every cell that lists `part`, in walk order.
std::vector<Vec2Int> CellsListing(const Garage& g, const Dad::DadItemController& part) {
    std::vector<Vec2Int> cells;
    g.Cells.Go([&](Grid::GridCellController& cell) {
        if (cell.StorageModel().Contains(part)) cells.push_back(cell.Pos());
    });
    return cells;
}

TEST(GridBookkeeping, CellsFollowAPartAcrossMoveResizeAndDeath) {
    Garage g;
    auto& boom = g.Place(CranePartType::Boom, {3, 4});  // 2 x 1
    EXPECT_EQ(CellsListing(g, boom), (std::vector<Vec2Int>{{3, 4}, {4, 4}}));

    boom.PosModel().SetCellPos({4, 4});
    EXPECT_EQ(CellsListing(g, boom), (std::vector<Vec2Int>{{4, 4}, {5, 4}}));

    ASSERT_TRUE(boom.ScaleModel()->Plus());
    EXPECT_EQ(CellsListing(g, boom), (std::vector<Vec2Int>{{4, 4}, {5, 4}, {6, 4}}));
    ASSERT_TRUE(boom.ScaleModel()->Minus());
    EXPECT_EQ(CellsListing(g, boom), (std::vector<Vec2Int>{{4, 4}, {5, 4}}));

    // Off the grid and back: nothing is listed while away, nothing stale is left behind.
    boom.PosModel().SetCellPos({39, 4});
    EXPECT_EQ(CellsListing(g, boom), (std::vector<Vec2Int>{{39, 4}}));
    boom.PosModel().SetCellPos({-10, -10});
    EXPECT_TRUE(CellsListing(g, boom).empty());
    boom.PosModel().SetCellPos({0, 0});
    EXPECT_EQ(CellsListing(g, boom), (std::vector<Vec2Int>{{0, 0}, {1, 0}}));

    boom.Die(DeathReason::Silent);
    EXPECT_TRUE(CellsListing(g, boom).empty());
    EXPECT_EQ(g.Items.Cnt(), 0);
}

TEST(GridBookkeeping, SharedCellsListEveryCoveringPartOnce) {
    Garage g;
    auto& tower = g.Place(CranePartType::Tower, {5, 3}, {1, 4});
    auto& boom = g.Place(CranePartType::Boom, {4, 5}, {3, 1});
    EXPECT_EQ(g.PartsAt({5, 5}), (std::vector<Dad::DadItemController*>{&tower, &boom}));
    // Re-announcing the same cell does not list the part twice.
    g.Observer.CellPosChange(boom);
    EXPECT_EQ(g.PartsAt({5, 5}).size(), 2u);
    tower.Die(DeathReason::Silent);
    EXPECT_EQ(g.PartsAt({5, 5}), (std::vector<Dad::DadItemController*>{&boom}));
}

TEST(GridItemModel, KnowsItsCellsNeighboursCornersAndStatus) {
    Garage g;
    auto& boom = g.Place(CranePartType::Boom, {3, 4});  // cells (3, 4) and (4, 4)
    auto& link = boom.GridItem();

    std::vector<Vec2Int> covered, above;
    link.GoCells([&](Grid::GridCellController& c) { covered.push_back(c.Pos()); });
    link.GoNeighborCells(Grid::ContactSideType::Top,
                         [&](Grid::GridCellController& c, Grid::ContactSideType) { above.push_back(c.Pos()); });
    EXPECT_EQ(covered, (std::vector<Vec2Int>{{3, 4}, {4, 4}}));
    EXPECT_EQ(above, (std::vector<Vec2Int>{{3, 5}, {4, 5}}));

    const std::pair<Vec2Int, bool> corners[] = {
        {{3, 4}, true}, {{5, 5}, true}, {{4, 5}, true}, {{6, 4}, false}, {{2, 4}, false}};
    for (auto [corner, on] : corners) EXPECT_EQ(link.IsCornerOn(corner), on) << corner.ToString();

    std::vector<std::pair<AvailabilityType, AvailabilityType>> seen;  // (new, old while raised)
    auto sub = link.OnStatusChange.Subscribe([&](AvailabilityType s) { seen.emplace_back(s, link.Status()); });
    link.SetStatus(AvailabilityType::Available);
    link.SetStatus(AvailabilityType::Available);
    link.SetStatus(AvailabilityType::UnAvailable);
    EXPECT_EQ(seen, (std::vector<std::pair<AvailabilityType, AvailabilityType>>{
                        {AvailabilityType::Available, AvailabilityType::Undefined},
                        {AvailabilityType::UnAvailable, AvailabilityType::Available}}));
}

// The statuses of a row of cells as letters: A available, U unavailable, . undefined.
std::string Row(const Garage& g, int y, int fromX, int toX) {
    std::string row;
    for (int x = fromX; x <= toX; ++x) {
        const auto s = g.Cells.Get({x, y})->StatusModel().Status();
        row += s == AvailabilityType::Available ? 'A' : s == AvailabilityType::UnAvailable ? 'U' : '.';
    }
    return row;
}

TEST(GridAvailability, MarksTheCellsSomeValidPlacementCoversWhileDragging) {
    Garage g;
    g.SetMoney(1000);
    g.Place(CranePartType::RotatingWheel, {10, 0});  // overlaps nothing, so it blocks the base
    // A 3 x 1 base can lie at x 0..7 and 11..37 in row 0: every cell but the wheel's is covered by one of them.
    auto* base = g.Drag.BeginDrag(CranePartType::BaseWheelsStarter, g.PointerFor({20, 20}, {3, 1}));
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(Row(g, 0, 7, 13), "AAAUAAA");
    EXPECT_EQ(Row(g, 29, 37, 39), "AAA");
    g.Drag.EndDrag({});
    EXPECT_EQ(Row(g, 0, 7, 13), ".......");
    EXPECT_EQ(Grid::GridCellStatusModel::StatusColor(AvailabilityType::Available), engine::Color(0, 1, 0, 1));
    EXPECT_EQ(Grid::GridCellStatusModel::StatusColor(AvailabilityType::UnAvailable), engine::Color(1, 0, 0, 1));
    EXPECT_EQ(Grid::GridCellStatusModel::StatusColor(AvailabilityType::Undefined), engine::Color(1, 1, 1, 1));
}

TEST(GridAvailability, APartThatFitsNowhereTurnsEveryCellRedUntilTheDragEnds) {
    Garage g;
    auto& base = g.Place(CranePartType::BaseWheelsStarter, {0, 0});
    base.SizeModel().SetSize({41, 1});  // wider than the grid
    g.Drag.BeginDrag(base, g.PointerFor({0, 0}, {41, 1}));
    int red = 0, cells = 0;
    g.Cells.Go([&](Grid::GridCellController& c) {
        ++cells;
        red += c.StatusModel().Status() == AvailabilityType::UnAvailable;
    });
    EXPECT_EQ(red, cells);
    g.Drag.EndDrag({});
    g.Cells.Go([&](Grid::GridCellController& c) { EXPECT_EQ(c.StatusModel().Status(), AvailabilityType::Undefined); });
}

}  // namespace
