/*
 * Keeps a table of cell pointers sized once from the grid; the cells belong to whoever made them.
 */
#include "game/grid/grid_cell_repository.hpp"

namespace Grid {

GridCellRepository::GridCellRepository(const GridModel& grid)
    : _grid(grid), _list(size_t(grid.Size().x), std::vector<GridCellController*>(size_t(grid.Size().y), nullptr)) {}

void GridCellRepository::Set(GridCellController& cell) {
    const engine::Vec2Int pos = cell.Pos();
    assert(_grid.IsOnGrid(pos) && "a grid cell outside the grid");
    // With asserts compiled out, an off-grid cell is dropped instead of being written outside the
    // table.
    if (!_grid.IsOnGrid(pos)) return;
    _list[size_t(pos.x)][size_t(pos.y)] = &cell;
}

GridCellController* GridCellRepository::Get(int x, int y) const {
    assert(_grid.IsOnGrid(x, y) && "cell look-ups are for addresses on the grid");
    if (!_grid.IsOnGrid(x, y)) return nullptr;
    return _list[size_t(x)][size_t(y)];
}

}  // namespace Grid
