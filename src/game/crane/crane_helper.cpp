/*
 * Works out the numbers a crane is assembled from, without touching the scene. The items' cells
 * give the bounds and, by sorting the list in place, the creation order; the bounds then give the
 * world centre, and a height in cells gives the camera zoom. Each part's layout is worked out
 * separately, from its own item alone. No state is kept between calls.
 */
#include "game/crane/crane_helper.hpp"

#include <algorithm>
#include <climits>

#include "game/config/config_model.hpp"
#include "game/grid/grid_model.hpp"

namespace Crane {

CellBounds CraneHelper::DetectCraneBounds(std::vector<Dad::DadItem>& items) {
    CellBounds b;
    if (items.empty()) return b;
    int minX = INT_MAX, minY = INT_MAX;
    for (const Dad::DadItem& i : items) {
        minX = std::min(minX, i.CellPos.x);
        minY = std::min(minY, i.CellPos.y);
    }
    // In 64 bits: the checker bounds positions, but a sum of two extreme values must not wrap.
    long long maxW = 0, maxH = 0;
    // Extents are measured from the lowest corner, so it must be known before this pass. Items at
    // x = -1 (1 wide) and x = 3 (2 wide) give a width of 3 + 2 + 1 = 6.
    for (const Dad::DadItem& i : items) {
        maxW = std::max(maxW, (long long)i.CellPos.x + i.Size.x - minX);
        maxH = std::max(maxH, (long long)i.CellPos.y + i.Size.y - minY);
    }
    // Stable, so items with the same cell position keep the order they had in the design.
    std::stable_sort(items.begin(), items.end(), [](const Dad::DadItem& a, const Dad::DadItem& b) {
        return a.CellPos.y != b.CellPos.y ? a.CellPos.y < b.CellPos.y : a.CellPos.x < b.CellPos.x;
    });
    b.Position = {minX, minY};
    b.Size = {int(std::min<long long>(maxW, INT_MAX)), int(std::min<long long>(maxH, INT_MAX))};
    return b;
}

engine::Vec3 CraneHelper::DetectCraneWorldCenter(const CellBounds& bounds, const Grid::GridModel& grid) {
    const engine::Vec3 a = grid.GetWorldPos(bounds.Position);
    const engine::Vec3 b = grid.GetWorldPos({bounds.Position.x + bounds.Size.x, bounds.Position.y + bounds.Size.y});
    return (a + b) * 0.5f;
}

float CraneHelper::FollowZoom(int heightCells, float cellSize) {
    return std::max(cellSize * 2 + cellSize * float(heightCells) * 0.5f, Config::ConfigModel::Camera::DefZoom);
}

PartGeometry CraneHelper::Geometry(const Dad::DadItem& item, bool startCap, bool endCap) {
    PartGeometry g;
    const float w = float(item.Size.x), h = float(item.Size.y);
    g.BoxSize = {w, h};
    g.BoxOffset = {w * 0.5f, h * 0.5f};
    g.WorkBody = {w * 0.5f, h * 0.5f};
    g.SpriteSize = {w, h};
    const bool scale = Dad::HasAll(item.ActionPrinciple, Dad::ActionPrinciple::Scale);
    if (scale && (item.WorkAxis == Dad::WorkAxis::X || item.WorkAxis == Dad::WorkAxis::Y)) {
        const bool x = item.WorkAxis == Dad::WorkAxis::X;
        const float len = x ? w : h;
        const int caps = int(startCap) + int(endCap);
        g.MassFactor = len;
        g.HasStartCap = startCap;
        g.HasEndCap = endCap;
        // Cap centres sit half a cell inside the ends: a length of 4 puts them at -1.5 and 1.5,
        // and two caps leave a middle of 2. At length 1 with two caps the middle is held at 0
        // instead of going to -1.
        const float capAt = (len - 1) * 0.5f;
        g.StartCap = x ? engine::Vec2{-capAt, 0} : engine::Vec2{0, -capAt};
        g.EndCap = x ? engine::Vec2{capAt, 0} : engine::Vec2{0, capAt};
        const float middle = std::max(0.f, len - float(caps));
        g.SpriteSize = x ? engine::Vec2{middle, h} : engine::Vec2{w, middle};
    }
    if (Dad::HasAll(item.ActionPrinciple, Dad::ActionPrinciple::Mirror) && item.IsMirrored) {
        if (item.WorkAxis == Dad::WorkAxis::Y)
            g.WorkBodyScale.y = -1;
        else
            g.WorkBodyScale.x = -1;
    }
    // The remainder keeps its sign: 450 becomes 90 and -450 becomes -90.
    if (Dad::HasAll(item.ActionPrinciple, Dad::ActionPrinciple::Rotate)) g.WorkBodyAngle = float(item.Angle % 360);
    return g;
}

}  // namespace Crane
