// Solid ground from a grid of cells, as few rectangles as a greedy merge gives (so that an overlap query inside
// the ground finds it, which outline chains would not).
#pragma once
#include <cstdint>
#include <vector>

#include "engine/physics/collider.hpp"

namespace engine {

struct TileRect {
    int X = 0, Y = 0, Width = 0, Height = 0;  // in cells
    bool operator==(const TileRect&) const = default;
};

class TileCollider : public Collider {
public:
    TileCollider() = default;

    // Cell (x, y) is solid[y * width + x] and covers origin + (x, y) * cellSize to one cell further, in object
    // space, y up. A grid whose size does not match `solid` is refused (no shapes).
    void SetTiles(int width, int height, std::vector<uint8_t> solid, Vec2 cellSize = {1, 1}, Vec2 origin = {});
    const std::vector<TileRect>& Rects() const { return _rects; }

    static std::vector<TileRect> MergeCells(int width, int height, const std::vector<uint8_t>& solid);

protected:
    void BuildShapes(const Affine2& objectToBody, ShapeSink& out) const override;

private:
    std::vector<TileRect> _rects;
    Vec2 _cellSize{1, 1};
    Vec2 _origin;
};

}  // namespace engine
