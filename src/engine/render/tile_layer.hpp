// A grid of tiles on one object: each cell a colour (and optionally an image), the whole layer tinted by one
// colour. Cell (x, y) covers local [x, x + 1) x [y, y + 1) times the cell size. Colliders are built elsewhere
// from Cells() and follow Version().
// A layer that stays as it was on screen for a frame is kept as one picture and drawn with a single copy until
// a tile, its colour or the view changes: a grid of a thousand cells then costs one draw, not a thousand.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/signal.hpp"
#include "engine/render/renderer_2d.hpp"

namespace engine {

struct Texture;

struct Tile {
    Color Tint{1, 1, 1, 1};
    std::string Texture;  // optional image stretched over the cell
    // How the image is turned, as map editors keep it: flipped along its diagonal first, then left-right, then
    // top-bottom.
    bool FlipH = false, FlipV = false, FlipD = false;
};

class TileLayer : public Renderer2D {
public:
    Vec2 CellSize() const { return _cellSize; }
    void SetCellSize(Vec2 size);

    void SetTile(Vec2Int cell, Tile tile);
    void SetTile(Vec2Int cell, Color tint) { SetTile(cell, Tile{tint, {}}); }
    // Recolours a tile in place (cell highlights); false when the cell has no tile.
    bool SetTileTint(Vec2Int cell, Color tint);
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
    // The layer is drawn from its kept picture (tests, diagnostics).
    bool DrawnFromCache() const { return _drawnFromCache; }

    // Local to screen pixels, with what else decides the layer's picture.
    struct View {
        float a = 0, b = 0, c = 0, d = 0, tx = 0, ty = 0;
        Color Tint;
        uint64_t Version = 0;
        int Width = 0, Height = 0;
        const void* Renderer = nullptr;
        bool Near(const View& o) const;
    };

private:
    // `copy` writes the tiles' pixels as they are (into the kept picture) instead of blending them.
    void DrawTiles(RenderContext& ctx, const View& view, Vec2 offset, bool copy);
    bool BuildCache(RenderContext& ctx, const View& view);
    static std::pair<int, int> Key(Vec2Int c) { return {c.y, c.x}; }
    void Changed();
    Vec2 _cellSize{1, 1};
    Color _color{1, 1, 1, 1};
    std::map<std::pair<int, int>, Tile> _tiles;  // (y, x)
    uint64_t _version = 0;
    std::shared_ptr<Texture> _cache;  // the kept picture, of _cacheRect on screen
    View _cacheView, _lastView;
    int _cacheX = 0, _cacheY = 0;
    bool _drawnFromCache = false;
    uint64_t _cacheBuilds = 0;
};

}  // namespace engine
