// Every live cell of the garage grid, addressed [x][y]. One per garage scene.
#pragma once
#include <cassert>
#include <type_traits>
#include <vector>

#include "engine/core/math.hpp"
#include "game/grid/grid_cell_controller.hpp"
#include "game/grid/grid_model.hpp"

namespace Grid {

class GridCellRepository {
public:
    // Empty slots for every cell of the grid.
    explicit GridCellRepository(const GridModel& grid);

    // Stores the cell under its address, which must lie on the grid.
    void Set(GridCellController& cell);
    // The cell at an address on the grid; nullptr until it was set.
    GridCellController* Get(int x, int y) const;
    GridCellController* Get(engine::Vec2Int cell) const { return Get(cell.x, cell.y); }

    // f(cell) for every cell, x outer and y inner.
    template <typename F>
    void Go(F&& f) const {
        Go(engine::Vec2Int{0, 0}, _grid.Size(), std::forward<F>(f));
    }
    // f(cell) for the box's cells that lie on the grid, same order. When f returns bool it is a predicate and
    // the walk stops at the first false.
    template <typename F>
    void Go(engine::Vec2Int pos, engine::Vec2Int size, F&& f) const {
        const GridModel::Clip clip = _grid.ClipToGrid(pos, size);
        if (clip.Empty()) return;
        for (int x = clip.FromX; x < clip.ToX; ++x)
            for (int y = clip.FromY; y < clip.ToY; ++y) {
                GridCellController* cell = Get(x, y);
                if (!cell) continue;
                if constexpr (std::is_same_v<std::invoke_result_t<F&, GridCellController&>, bool>) {
                    if (!f(*cell)) return;
                } else {
                    f(*cell);
                }
            }
    }

    const GridModel& Grid() const { return _grid; }

private:
    const GridModel& _grid;
    std::vector<std::vector<GridCellController*>> _list;
};

}  // namespace Grid
