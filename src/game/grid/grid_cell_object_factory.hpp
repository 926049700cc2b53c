// The garage's cell factory: every cell gets a scene object under the grid's parent, placed on its cell, with the
// view that tints it, and a tile in the grid's one tile layer, which draws every cell at once.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/grid/grid_cell_controller.hpp"
#include "game/grid/grid_model.hpp"

namespace engine {
class Entity;
class TileLayer;
}  // namespace engine

namespace Grid {

// Where cell objects go and how they look (designer data of the garage scene).
struct GridCellSettings {
    engine::Entity* GridParent = nullptr;
    std::string Sprite = "sprites/parts/grid_cell.svg";
    // Cells draw under the parts.
    int SortingOrder = -100;
};

class GridCellObjectFactory : public GridCellController::Factory {
public:
    // The settings must name a parent; the cell objects live as long as it does.
    GridCellObjectFactory(const GridModel& grid, GridCellSettings settings);
    ~GridCellObjectFactory() override;

    GridCellController& Create(engine::Vec2Int pos) override;

private:
    struct Cell;
    engine::TileLayer& Tiles();
    const GridModel& _grid;
    GridCellSettings _settings;
    std::vector<std::unique_ptr<Cell>> _cells;
    engine::TileLayer* _tiles = nullptr;  // made with the first cell, on a child of the grid's parent
};

}  // namespace Grid
