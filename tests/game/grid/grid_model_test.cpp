/*
 * Pins down the arithmetic of a grid of 40 by 30 unit cells: conversion between cells and world
 * points, edges and neighbours, bounds checks, and walks over boxes. Each test makes its own
 * GridModel and mostly runs tables of cases through it. Unusable input is expected to give
 * sentinel values, clamped cells or empty walks. The only state that outlives a test is the global
 * log, which one test silences and then restores.
 */
#include "game/grid/grid_model.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/log.hpp"
#include "game/core/a_utils.hpp"

namespace {

using engine::Vec2Int;
using engine::Vec3;
using Grid::ContactSideType;
using Grid::GridModel;

TEST(GridModel, ConvertsBetweenCellsAndWorldWithTheGridCentredOnTheOrigin) {
    GridModel grid;
    EXPECT_EQ(grid.GetWorldPos({0, 0}), Vec3(-20, -15, 0));
    EXPECT_EQ(grid.GetWorldPos({39, 29}), Vec3(19, 14, 0));
    // The cell is the world point shifted by (20, 15) and cut to integers: (0.5, 0.5) becomes
    // (20.5, 15.5) and so (20, 15). The result is not clamped to the grid, so x = -25 gives column
    // -5.
    const std::pair<Vec3, Vec2Int> cells[] = {
        {{-20, -15, 0}, {0, 0}},
        {{-20.5f, 0, 0}, {0, 15}},  // truncation toward zero: half a cell left of the
                                    // grid is still column 0
        {{19.99f, 14.99f, 0}, {39, 29}},
        {{0.5f, 0.5f, 0}, {20, 15}},
        {{-25, 0, 0}, {-5, 15}},
    };
    for (auto [world, cell] : cells) EXPECT_EQ(grid.GetCell(world), cell) << world.ToString();
    // Rounds down, where GetCell truncates: -2.2 becomes -3, not -2.
    EXPECT_EQ(grid.WorldToGridPos({3.7f, -2.2f, 0}), Vec3(3, -3, 0));
    // Corner plus half the size: 17 - 20 + 2.5 = -0.5 and 12 - 15 + 0.5 = -2.5.
    EXPECT_EQ(grid.GetWorldBoxCenterPos({17, 12}, {5, 1}), Vec3(-0.5f, -2.5f, 0));
    EXPECT_EQ(grid.GetCellWorldCenter({0, 0}), Vec3(-19.5f, -14.5f, 0));
    EXPECT_EQ(grid.TotalBounds().Size, Vec3(40, 30, 0));
    EXPECT_EQ(grid.TotalBounds().Min(), Vec3(-20, -15, 0));
}

TEST(GridModel, PointsThatAreNotFiniteOrFarAwayGiveSafeCells) {
    GridModel grid;
    const float inf = std::numeric_limits<float>::infinity();
    // One coordinate that is not finite is enough to turn the whole cell into the sentinel, even
    // though y is a plain 0.
    EXPECT_EQ(grid.GetCell({std::nanf(""), 0, 0}), Core::AUtils::NegativeInfinity);
    EXPECT_EQ(grid.GetCell({-inf, 0, 0}), Core::AUtils::NegativeInfinity);
    // Finite but huge values are clamped on each axis to the limits of int, since converting them
    // directly would be undefined behaviour in C++.
    const Vec2Int far = grid.GetCell({1e30f, -1e30f, 0});
    EXPECT_EQ(far.x, std::numeric_limits<int>::max());
    EXPECT_EQ(far.y, std::numeric_limits<int>::min());
    // With x at the largest int, a plain x + 5 would overflow; the answer must still be false.
    EXPECT_FALSE(grid.IsOnGrid(far, {5, 1}));
}

TEST(GridModel, EdgesAndNeighboursFollowTheSides) {
    GridModel grid;
    const Vec3 p = grid.GetWorldPos({2, 3});  // (-18, -12)
    struct Case {
        ContactSideType side;
        Vec2Int neighbor;
        Vec3 edgeCenter, edgeFrom, edgeTo;
    };
    // Edges have a fixed direction: left and right run from top to bottom, top and bottom run from
    // left to right. The left edge therefore starts at p + (0, 1) and ends at p.
    const Case cases[] = {
        {ContactSideType::Left, {1, 3}, p + Vec3(0, 0.5f), p + Vec3(0, 1), p},
        {ContactSideType::Right, {3, 3}, p + Vec3(1, 0.5f), p + Vec3(1, 1), p + Vec3(1, 0)},
        {ContactSideType::Top, {2, 4}, p + Vec3(0.5f, 1), p + Vec3(0, 1), p + Vec3(1, 1)},
        {ContactSideType::Bottom, {2, 2}, p + Vec3(0.5f, 0), p, p + Vec3(1, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToString(c.side));
        EXPECT_EQ(grid.GetNeighbor({2, 3}, c.side), c.neighbor);
        // Back from the neighbour across the same side lands on the cell it was seen from.
        EXPECT_EQ(grid.BackFromNeighbor(c.neighbor, c.side), Vec2Int(2, 3));
        EXPECT_EQ(grid.GetCellWorldEdgeCenter({2, 3}, c.side), c.edgeCenter);
        const auto edge = grid.GetCellWorldEdge({2, 3}, c.side);
        EXPECT_EQ(edge[0], c.edgeFrom);
        EXPECT_EQ(edge[1], c.edgeTo);
    }
}

TEST(GridModel, AnUndefinedSideIsLoggedAndAnswersTheSentinels) {
    GridModel grid;
    engine::Log::SetQuiet(true);
    // Capturing starts before the calls, because each undefined side is checked twice: by the
    // returned sentinel and by its log line.
    engine::Log::StartCapture();
    EXPECT_EQ(grid.GetNeighbor({1, 2}, ContactSideType::Undefined), Core::AUtils::NegativeInfinity);
    EXPECT_TRUE(std::isinf(grid.GetCellWorldEdgeCenter({1, 2}, ContactSideType::Undefined).x));
    EXPECT_TRUE(std::isinf(grid.GetCellWorldEdge({1, 2}, ContactSideType::Undefined)[1].y));
    EXPECT_TRUE(engine::Log::HasLineContaining("GetNeighbor:Vector2Int.negativeInfinity::"));
    EXPECT_TRUE(engine::Log::HasLineContaining("GetCellWorldEdgeCenter:Vector3.negativeInfinity::"));
    EXPECT_TRUE(engine::Log::HasLineContaining("GetCellWorldEdge:Vector3[].negativeInfinity::"));
    engine::Log::StopCapture();
    engine::Log::SetQuiet(false);
}

TEST(GridModel, BoxesOnAndOffTheGrid) {
    GridModel grid;
    // A box fits when position plus size stays within 40 by 30: 35 + 5 = 40 is on, 36 + 5 = 41 is
    // off. One cell outside is enough to fail, and an empty box at the origin counts as on the
    // grid.
    const std::tuple<Vec2Int, Vec2Int, bool> cases[] = {
        {{0, 0}, {40, 30}, true}, {{35, 0}, {5, 1}, true},  {{36, 0}, {5, 1}, false},  // past column 39
        {{0, 29}, {1, 1}, true},  {{0, 29}, {1, 2}, false},                            // past row 29
        {{-1, 0}, {2, 1}, false}, {{0, 0}, {0, 0}, true},   {Core::AUtils::NegativeInfinity, {5, 1}, false},
    };
    for (auto [pos, size, on] : cases) EXPECT_EQ(grid.IsOnGrid(pos, size), on) << pos.ToString() << size.ToString();
    EXPECT_TRUE(GridModel::IsInside({4, 4}, {3, 4}, {2, 1}));
    // The far end is exclusive: a box at column 3 with width 2 holds columns 3 and 4.
    EXPECT_FALSE(GridModel::IsInside({5, 4}, {3, 4}, {2, 1}));
}

TEST(GridModel, WalksOnlyTheOnGridCellsOfBoxesAndTheirNeighbours) {
    GridModel grid;
    auto cellsOf = [&](Vec2Int pos, Vec2Int size) {
        std::vector<Vec2Int> seen;
        grid.GoCells(pos, size, [&](Vec2Int c) { seen.push_back(c); });
        return seen;
    };
    // The box reaches to column 40 and row 30; those cells are skipped, and the remaining four
    // come column by column.
    EXPECT_EQ(cellsOf({38, 28}, {3, 3}), (std::vector<Vec2Int>{{38, 28}, {38, 29}, {39, 28}, {39, 29}}));
    EXPECT_TRUE(cellsOf(Core::AUtils::NegativeInfinity, {5, 1}).empty());
    EXPECT_TRUE(cellsOf({3, 3}, Core::AUtils::NegativeInfinity).empty());

    auto neighbours = [&](Vec2Int pos, Vec2Int size, ContactSideType side) {
        std::vector<Vec2Int> seen;
        grid.GoNeighborCells(pos, size, side, [&](Vec2Int c, ContactSideType s) {
            // The callback must be handed the same side that was asked for.
            EXPECT_EQ(s, side);
            seen.push_back(c);
        });
        return seen;
    };
    // The cells below row 0 would lie in row -1, off the grid, so nothing is visited.
    EXPECT_TRUE(neighbours({0, 0}, {2, 1}, ContactSideType::Bottom).empty());
    EXPECT_EQ(neighbours({0, 0}, {2, 1}, ContactSideType::Top), (std::vector<Vec2Int>{{0, 1}, {1, 1}}));
    // The neighbours on the right begin at 3 + 2 = 5 and cover the box's rows 4 and 5; corner
    // cells are not included.
    EXPECT_EQ(neighbours({3, 4}, {2, 2}, ContactSideType::Right), (std::vector<Vec2Int>{{5, 4}, {5, 5}}));
    EXPECT_EQ(neighbours({3, 4}, {1, 2}, ContactSideType::Left), (std::vector<Vec2Int>{{2, 4}, {2, 5}}));
    EXPECT_TRUE(neighbours({3, 4}, {1, 2}, ContactSideType::Undefined).empty());
}

}  // namespace
