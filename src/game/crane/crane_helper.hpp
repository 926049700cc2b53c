// Pure rules of crane assembly: the design's bounds and creation order, its centre, the follow zoom, and the
// shape a stretched, mirrored or turned part takes.
#pragma once
#include <vector>

#include "engine/core/math.hpp"
#include "game/dad/action_principle.hpp"
#include "game/dad/dad_item.hpp"

namespace Grid {
class GridModel;
}

namespace Crane {

struct CellBounds {
    engine::Vec2Int Position{};  // lowest column and row
    engine::Vec2Int Size{};      // width and height in cells
};

// The layout of one part's pieces in the part's own frame (one cell = one unit), from its ability and size.
struct PartGeometry {
    engine::Vec2 BoxSize{1, 1};
    engine::Vec2 BoxOffset{0.5f, 0.5f};
    bool HasStartCap = false, HasEndCap = false;
    engine::Vec2 StartCap{}, EndCap{};  // cap positions relative to the work body
    engine::Vec2 SpriteSize{1, 1};      // the tiled middle sprite's draw size
    engine::Vec2 WorkBody{0.5f, 0.5f};  // the work body's position
    engine::Vec2 WorkBodyScale{1, 1};   // negative on the mirrored axis
    float WorkBodyAngle = 0;            // degrees
    float MassFactor = 1;               // the catalogue mass per cell times this
};

struct CraneHelper {
    // Bounds of all items; sorts `items` into creation order: rows from the bottom, left to right in a row.
    static CellBounds DetectCraneBounds(std::vector<Dad::DadItem>& items);
    // Mid-point of the bounds' corners in the design's frame.
    static engine::Vec3 DetectCraneWorldCenter(const CellBounds& bounds, const Grid::GridModel& grid);
    // The camera zoom that shows a design `heightCells` tall: the larger of 2 + height / 2 cells and the default.
    static float FollowZoom(int heightCells, float cellSize);
    // How stretching (along the work axis), mirroring and turning lay a part out. `caps` says which end caps
    // its sprites have.
    static PartGeometry Geometry(const Dad::DadItem& item, bool startCap, bool endCap);
};

}  // namespace Crane
