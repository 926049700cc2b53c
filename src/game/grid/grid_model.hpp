// Geometry of the design grid: cells <-> world, neighbours, edges and bounds. One for the whole run.
#pragma once
#include <array>
#include <functional>

#include "engine/core/math.hpp"
#include "game/config/config_model.hpp"
#include "game/grid/contact_side_type.hpp"

namespace Grid {

// An axis-aligned box in world units.
struct GridBounds {
    engine::Vec3 Center{};
    engine::Vec3 Size{};
    engine::Vec3 Min() const { return Center - Size * 0.5f; }
    engine::Vec3 Max() const { return Center + Size * 0.5f; }
};

class GridModel {
public:
    // Cells are addressed (column, row) from the lower-left cell; the grid is centred on the world origin.
    explicit GridModel(engine::Vec2Int size = Config::ConfigModel::Grid::Size,
                       float cellSize = Config::ConfigModel::Grid::CellSize);

    engine::Vec2Int Size() const { return _size; }
    float CellSize() const { return _cellSize; }

    // World position of the cell's lower-left corner.
    engine::Vec3 GetWorldPos(engine::Vec2Int cell) const;
    engine::Vec3 GetWorldPos(int x, int y) const { return GetWorldPos({x, y}); }
    // The cell holding a world point, each coordinate truncated toward zero (so up to one cell left of or below
    // the grid still maps to column or row 0). A point that is not finite gives AUtils::NegativeInfinity; far
    // points saturate instead of overflowing.
    engine::Vec2Int GetCell(engine::Vec3 worldPos) const;
    // Snaps a world point to the lower-left corner of its cell.
    engine::Vec3 WorldToGridPos(engine::Vec3 pos) const { return GetWorldPos(GetCell(pos)); }
    engine::Vec3 GetWorldBoxCenterPos(engine::Vec2Int cellPos, engine::Vec2Int size) const;
    engine::Vec3 GetCellWorldCenter(engine::Vec2Int cell) const;
    // Midpoint of the cell's edge on `side`; all components -infinity (and a log line) for Undefined.
    engine::Vec3 GetCellWorldEdgeCenter(engine::Vec2Int cell, ContactSideType side) const;
    // The edge on `side` as two points (Left and Right top first; Top and Bottom left first).
    std::array<engine::Vec3, 2> GetCellWorldEdge(engine::Vec2Int cell, ContactSideType side) const;

    // The cell across `side`; it may lie off the grid. AUtils::NegativeInfinity (and a log line) for Undefined.
    engine::Vec2Int GetNeighbor(engine::Vec2Int cell, ContactSideType side) const;
    // The neighbour on the side opposite to `originSideType`: back from a neighbour to the cell it was seen from.
    engine::Vec2Int BackFromNeighbor(engine::Vec2Int cellPos, ContactSideType originSideType) const;
    static ContactSideType OppositeSide(ContactSideType side);

    bool IsOnGrid(int x, int y) const { return x >= 0 && x < _size.x && y >= 0 && y < _size.y; }
    bool IsOnGrid(engine::Vec2Int cell) const { return IsOnGrid(cell.x, cell.y); }
    // Every cell of the box lies on the grid; true for an empty box.
    bool IsOnGrid(engine::Vec2Int cellPos, engine::Vec2Int size) const;
    static bool IsInside(engine::Vec2Int check, engine::Vec2Int cellPos, engine::Vec2Int size);

    // The box's cells that lie on the grid, x outer and y inner, both ascending.
    void GoCells(engine::Vec2Int cellPos, engine::Vec2Int size,
                 const std::function<void(engine::Vec2Int)>& callback) const;
    // The on-grid cells just outside the box on `side`, ascending; nothing for Undefined.
    void GoNeighborCells(engine::Vec2Int cellPos, engine::Vec2Int size, ContactSideType side,
                         const std::function<void(engine::Vec2Int, ContactSideType)>& callback) const;

    float GetWorldLen(float cells) const { return cells * _cellSize; }
    engine::Vec2 GetWorldLen(engine::Vec2 cells) const { return cells * _cellSize; }
    static float GetWorldLenStatic(float cells) { return cells * Config::ConfigModel::Grid::CellSize; }
    static engine::Vec2 GetWorldLenStatic(engine::Vec2 cells) { return cells * Config::ConfigModel::Grid::CellSize; }

    // The whole grid as a world box centred on the origin.
    const GridBounds& TotalBounds() const { return _totalBounds; }

    // The half-open column and row ranges [from, to) of the box clipped to the grid; empty ranges when it misses.
    // Computed in 64 bits, so boxes anchored at AUtils::NegativeInfinity or with huge sizes are safe.
    struct Clip {
        int FromX = 0, ToX = 0, FromY = 0, ToY = 0;
        bool Empty() const { return FromX >= ToX || FromY >= ToY; }
    };
    Clip ClipToGrid(engine::Vec2Int cellPos, engine::Vec2Int size) const;

private:
    engine::Vec2Int _size;
    float _cellSize;
    GridBounds _totalBounds;
};

}  // namespace Grid
