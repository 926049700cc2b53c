#include "game/grid/grid_cell_object_factory.hpp"

#include <cassert>

#include "engine/render/tile_layer.hpp"
#include "engine/scene/entity.hpp"
#include "game/grid/grid_cell_view.hpp"

namespace Grid {

// The models outlive the cell's object: the repository hands the controller out for the whole scene.
struct GridCellObjectFactory::Cell {
    explicit Cell(engine::Vec2Int pos) : Pos(pos), Controller(Pos, Storage, Status) {}
    GridCellPosModel Pos;
    GridCellStorageModel Storage;
    GridCellStatusModel Status;
    GridCellController Controller;
};

GridCellObjectFactory::GridCellObjectFactory(const GridModel& grid, GridCellSettings settings)
    : _grid(grid), _settings(std::move(settings)) {
    assert(_settings.GridParent && "cells need a parent object");
}

GridCellObjectFactory::~GridCellObjectFactory() = default;

engine::TileLayer& GridCellObjectFactory::Tiles() {
    if (!_tiles) {
        // Tile (x, y) of the layer is cell (x, y): the layer's origin is cell (0, 0)'s lower-left corner.
        engine::Entity& e = _settings.GridParent->CreateChild("Cells");
        e.GetTransform().SetPosition(_grid.GetWorldPos({0, 0}));
        _tiles = &e.AddComponent<engine::TileLayer>();
        _tiles->SetCellSize({_grid.CellSize(), _grid.CellSize()});
        _tiles->SetSortingOrder(_settings.SortingOrder);
    }
    return *_tiles;
}

GridCellController& GridCellObjectFactory::Create(engine::Vec2Int pos) {
    _cells.push_back(std::make_unique<Cell>(pos));
    Cell& cell = *_cells.back();

    engine::TileLayer& tiles = Tiles();
    tiles.SetTile(pos, engine::Tile{{1, 1, 1, 1}, _settings.Sprite});
    engine::Entity& e =
        _settings.GridParent->CreateChild("Cell " + std::to_string(pos.x) + "," + std::to_string(pos.y));
    // The object sits on the cell's lower-left corner.
    e.GetTransform().SetPosition(_grid.GetWorldPos(pos));
    e.AddComponent<GridCellView>(tiles, pos).Construct(cell.Controller);
    return cell.Controller;
}

}  // namespace Grid
