/*
 * Turns a grid of solid cells into rectangles and emits each as one convex shape. SetTiles checks
 * the input and stores the merged rectangles in cell units; BuildShapes later applies cell size,
 * origin and matrix. Refused input clears the rectangles and still calls ShapeChanged, so the old
 * shapes do not linger.
 */
#include "engine/physics/tile_collider.hpp"

#include "engine/core/log.hpp"
#include "engine/physics/box2d_bridge.hpp"

namespace engine {

// Scans row by row and grows each rectangle in x first, then in y while the whole next row is
// free. With rows 111 and 110, the first rectangle is {0,0,3,1}, since row 1 lacks its last cell,
// and the second is {0,1,2,1}.
std::vector<TileRect> TileCollider::MergeCells(int width, int height, const std::vector<uint8_t>& solid) {
    std::vector<TileRect> out;
    if (width <= 0 || height <= 0 || solid.size() != size_t(width) * size_t(height)) return out;
    std::vector<uint8_t> used(solid.size(), 0);
    auto free = [&](int x, int y) { return solid[size_t(y * width + x)] && !used[size_t(y * width + x)]; };
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            if (!free(x, y)) continue;
            int w = 1;
            while (x + w < width && free(x + w, y)) ++w;
            int h = 1;
            for (; y + h < height; ++h) {
                bool row = true;
                for (int i = 0; i < w && row; ++i) row = free(x + i, y + h);
                if (!row) break;
            }
            // Marking cells as used keeps rectangles from overlapping.
            for (int j = 0; j < h; ++j)
                for (int i = 0; i < w; ++i) used[size_t((y + j) * width + x + i)] = 1;
            out.push_back({x, y, w, h});
        }
    return out;
}

void TileCollider::SetTiles(int width, int height, std::vector<uint8_t> solid, Vec2 cellSize, Vec2 origin) {
    if (width < 0 || height < 0 || solid.size() != size_t(width) * size_t(height)) {
        Log::Error("Tile collider grid {}x{} does not match its {} cells; no shapes", width, height, solid.size());
        _rects.clear();
    } else if (!IsFinite(cellSize) || !IsFinite(origin) || cellSize.x <= 0 || cellSize.y <= 0) {
        Log::Error("Tile collider cell size {} or origin {} is not usable; no shapes", cellSize.ToString(),
                   origin.ToString());
        _rects.clear();
    } else {
        _rects = MergeCells(width, height, solid);
        _cellSize = cellSize;
        _origin = origin;
    }
    ShapeChanged();
}

void TileCollider::BuildShapes(const Affine2& m, ShapeSink& out) const {
    for (const TileRect& r : _rects) {
        // With cell size 0.5 and origin (0,0), the rectangle {2,1,3,1} runs from (1,0.5) to
        // (2.5,1).
        Vec2 lo = _origin + Vec2{r.X * _cellSize.x, r.Y * _cellSize.y};
        Vec2 hi = lo + Vec2{r.Width * _cellSize.x, r.Height * _cellSize.y};
        out.AddConvex({m.Apply(lo), m.Apply({hi.x, lo.y}), m.Apply(hi), m.Apply({lo.x, hi.y})});
    }
}

}  // namespace engine
