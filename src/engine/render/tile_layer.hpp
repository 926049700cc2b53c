// A grid of tiles on one object: each cell a colour (and optionally an image), the whole layer tinted by one
// colour. Cell (x, y) covers local [x, x + 1) x [y, y + 1) times the cell size. Colliders are built elsewhere
// from Cells() and follow Version().
#pragma once
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/signal.hpp"
#include "engine/render/renderer_2d.hpp"

namespace engine {

struct Tile {
    Color Tint{1, 1, 1, 1};
    std::string Texture;  // optional image stretched over the cell
};

class TileLayer : public Renderer2D {
public:
    Vec2 CellSize() const { return _cellSize; }
    void SetCellSize(Vec2 size);

    void SetTile(Vec2Int cell, Tile tile);
    void SetTile(Vec2Int cell, Color tint) { SetTile(cell, Tile{tint, {}}); }
    void ClearTile(Vec2Int cell);
    void ClearAll();
    bool HasTile(Vec2Int cell) const { return _tiles.count(Key(cell)) > 0; }
    const Tile* GetTile(Vec2Int cell) const;
    // Occupied cells, row by row from the bottom, left to right.
    std::vector<Vec2Int> Cells() const;
    size_t TileCount() const { return _tiles.size(); }

    // The whole layer's tint, multiplied into every tile (colour tweens on the ground).
    Color GetColor() const { return _color; }
    void SetColor(Color c) { _color = c; }

    Vec2 CellToLocal(Vec2Int cell) const;  // the cell's centre
    Vec2 CellToWorld(Vec2Int cell) const;
    Vec2Int WorldToCell(Vec2 world) const;
    Vec2Int LocalToCell(Vec2 local) const;

    // Bumped on every tile change; raises OnTilesChanged too.
    uint64_t Version() const { return _version; }
    Signal<> OnTilesChanged;

    void Draw(RenderContext& ctx) override;
    bool WorldBounds(WorldRect& out) const override;

private:
    static std::pair<int, int> Key(Vec2Int c) { return {c.y, c.x}; }
    void Changed();
    Vec2 _cellSize{1, 1};
    Color _color{1, 1, 1, 1};
    std::map<std::pair<int, int>, Tile> _tiles;  // (y, x)
    uint64_t _version = 0;
};

}  // namespace engine
