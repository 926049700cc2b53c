/*
 * Fills a cell repository through the grid generator, then checks how many cells it holds and in
 * which order its walks visit them.
 */
#include "game/grid/grid_cell_repository.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "game/grid/grid_generator_model.hpp"

namespace {

using engine::Vec2Int;

TEST(GridCellRepository, HoldsOneCellPerAddressAndWalksColumnByColumn) {
    Grid::GridModel grid;
    Grid::GridCellRepository cells(grid);
    Grid::GridCellController::Factory factory;
    EXPECT_EQ(cells.Get(3, 4), nullptr) << "empty until generated";
    Grid::GridGeneratorModel(cells, factory).Initialize();

    int count = 0;
    // Acts as the cell before the first: row 29 is the last of a column, so the rule below expects
    // (0, 0) next.
    Vec2Int previous{-1, 29};
    cells.Go([&](Grid::GridCellController& cell) {
        const Vec2Int expected = previous.y == 29 ? Vec2Int{previous.x + 1, 0} : Vec2Int{previous.x, previous.y + 1};
        EXPECT_EQ(cell.Pos(), expected);
        previous = cell.Pos();
        ++count;
    });
    EXPECT_EQ(count, 40 * 30);
    EXPECT_EQ(cells.Get({39, 29})->Pos(), Vec2Int(39, 29));

    // A predicate stops the walk; boxes are clipped to the grid.
    std::vector<Vec2Int> seen;
    cells.Go({38, 28}, {5, 5}, [&](Grid::GridCellController& cell) {
        seen.push_back(cell.Pos());
        // Returning false ends the walk. Four cells of the box lie on the grid, but after the
        // third 3 < 3 fails and (39, 29) is not visited.
        return seen.size() < 3;
    });
    EXPECT_EQ(seen, (std::vector<Vec2Int>{{38, 28}, {38, 29}, {39, 28}}));
}

}  // namespace
