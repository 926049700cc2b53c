#include "game/grid/grid_cell_object_factory.hpp"

#include <cassert>

#include "engine/render/sprite_renderer.hpp"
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

GridCellController& GridCellObjectFactory::Create(engine::Vec2Int pos) {
    _cells.push_back(std::make_unique<Cell>(pos));
    Cell& cell = *_cells.back();

    engine::Entity& e =
        _settings.GridParent->CreateChild("Cell " + std::to_string(pos.x) + "," + std::to_string(pos.y));
    // The object sits on the cell's lower-left corner, and so does the sprite's pivot.
    e.GetTransform().SetPosition(_grid.GetWorldPos(pos));
    engine::Sprite sprite;
    sprite.Texture = _settings.Sprite;
    sprite.PixelsPerUnit = _settings.PixelsPerUnit / _grid.CellSize();
    sprite.Pivot = {0, 0};
    auto& sr = e.AddComponent<engine::SpriteRenderer>(sprite);
    sr.SetSortingOrder(_settings.SortingOrder);
    e.AddComponent<GridCellView>(sr).Construct(cell.Controller);
    return cell.Controller;
}

}  // namespace Grid
