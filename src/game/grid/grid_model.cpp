/*
 * Maps grid cells to world positions and back, and walks the cells of boxes. The lower-left corner
 * from GetWorldPos is the base of the centre, edge and box-centre results, and GetCell reverses
 * that mapping. Both walks pass through ClipToGrid, so their callbacks receive on-grid cells only,
 * however far out the box lies. The size and cell size are set at construction and no method
 * changes them, so results depend on the arguments alone.
 */
#include "game/grid/grid_model.hpp"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/core/log.hpp"
#include "game/core/a_utils.hpp"

namespace Grid {

namespace {

// Truncation toward zero into 32 bits, saturating instead of overflowing (a far pointer is not a crash).
int TruncateToInt(float v) {
    const double t = std::trunc(double(v));
    if (t <= double(INT_MIN)) return INT_MIN;
    if (t >= double(INT_MAX)) return INT_MAX;
    return int(t);
}

engine::Vec3 NegativeInfinity3() {
    const float n = -std::numeric_limits<float>::infinity();
    return {n, n, n};
}

}  // namespace

// The bounds are computed once here, so any later way of changing the size or cell size would have
// to refresh them too. The box is flat: its depth is 0.
GridModel::GridModel(engine::Vec2Int size, float cellSize) : _size(size), _cellSize(cellSize) {
    _totalBounds.Center = {0, 0, 0};
    _totalBounds.Size = {_cellSize * float(_size.x), _cellSize * float(_size.y), 0};
}

// The subtracted offset must stay identical to the one GetCell adds, or points would no longer map
// back to their cells.
engine::Vec3 GridModel::GetWorldPos(engine::Vec2Int cell) const {
    const float c = _cellSize;
    return {c * float(cell.x) - float(_size.x) / c * 0.5f, c * float(cell.y) - float(_size.y) / c * 0.5f, 0};
}

engine::Vec2Int GridModel::GetCell(engine::Vec3 worldPos) const {
    // Only x and y are tested, since z plays no part in choosing a cell. The test also keeps NaN
    // away from TruncateToInt.
    if (!std::isfinite(worldPos.x) || !std::isfinite(worldPos.y)) return Core::AUtils::NegativeInfinity;
    const float c = _cellSize;
    // Truncation, unlike floor, sends a quotient of -0.5 to 0 and -1.5 to -1, so a result of 0
    // does not prove that the point lies on the grid.
    return {TruncateToInt((worldPos.x + float(_size.x) / c * 0.5f) / c),
            TruncateToInt((worldPos.y + float(_size.y) / c * 0.5f) / c)};
}

engine::Vec3 GridModel::GetWorldBoxCenterPos(engine::Vec2Int cellPos, engine::Vec2Int size) const {
    return GetWorldPos(cellPos) + engine::Vec3{_cellSize * float(size.x) * 0.5f, _cellSize * float(size.y) * 0.5f, 0};
}

engine::Vec3 GridModel::GetCellWorldCenter(engine::Vec2Int cell) const {
    return GetWorldPos(cell) + engine::Vec3{0.5f * _cellSize, 0.5f * _cellSize, 0};
}

// For a cell of size 1 with its corner at (2, 3), Left gives (2, 3.5) and Top gives (2.5, 4).
engine::Vec3 GridModel::GetCellWorldEdgeCenter(engine::Vec2Int cell, ContactSideType side) const {
    const engine::Vec3 p = GetWorldPos(cell);
    const float c = _cellSize;
    switch (side) {
        case ContactSideType::Left:
            return {p.x, p.y + 0.5f * c, 0};
        case ContactSideType::Right:
            return {p.x + c, p.y + 0.5f * c, 0};
        case ContactSideType::Top:
            return {p.x + 0.5f * c, p.y + c, 0};
        case ContactSideType::Bottom:
            return {p.x + 0.5f * c, p.y, 0};
        case ContactSideType::Undefined:
            break;
    }
    engine::Log::Info("GetCellWorldEdgeCenter:Vector3.negativeInfinity::{0} : {1}", cell.ToString(), ToString(side));
    return NegativeInfinity3();
}

// The points do not run round the outline in one direction: Left and Right both run downward, Top
// and Bottom both run rightward. Code that joins edges into a loop has to reverse two of them.
std::array<engine::Vec3, 2> GridModel::GetCellWorldEdge(engine::Vec2Int cell, ContactSideType side) const {
    const engine::Vec3 p = GetWorldPos(cell);
    const float c = _cellSize;
    switch (side) {
        case ContactSideType::Left:
            return {engine::Vec3{p.x, p.y + c, 0}, engine::Vec3{p.x, p.y, 0}};
        case ContactSideType::Right:
            return {engine::Vec3{p.x + c, p.y + c, 0}, engine::Vec3{p.x + c, p.y, 0}};
        case ContactSideType::Top:
            return {engine::Vec3{p.x, p.y + c, 0}, engine::Vec3{p.x + c, p.y + c, 0}};
        case ContactSideType::Bottom:
            return {engine::Vec3{p.x, p.y, 0}, engine::Vec3{p.x + c, p.y, 0}};
        case ContactSideType::Undefined:
            break;
    }
    engine::Log::Info("GetCellWorldEdge:Vector3[].negativeInfinity::{0} : {1}", cell.ToString(), ToString(side));
    return {NegativeInfinity3(), NegativeInfinity3()};
}

// No bounds check is made, so callers that need a real cell must test the result with IsOnGrid.
engine::Vec2Int GridModel::GetNeighbor(engine::Vec2Int cell, ContactSideType side) const {
    switch (side) {
        case ContactSideType::Left:
            return {cell.x - 1, cell.y};
        case ContactSideType::Right:
            return {cell.x + 1, cell.y};
        case ContactSideType::Top:
            return {cell.x, cell.y + 1};
        case ContactSideType::Bottom:
            return {cell.x, cell.y - 1};
        case ContactSideType::Undefined:
            break;
    }
    engine::Log::Info("GetNeighbor:Vector2Int.negativeInfinity::{0} : {1}", cell.ToString(), ToString(side));
    return Core::AUtils::NegativeInfinity;
}

ContactSideType GridModel::OppositeSide(ContactSideType side) {
    switch (side) {
        case ContactSideType::Left:
            return ContactSideType::Right;
        case ContactSideType::Right:
            return ContactSideType::Left;
        case ContactSideType::Top:
            return ContactSideType::Bottom;
        case ContactSideType::Bottom:
            return ContactSideType::Top;
        case ContactSideType::Undefined:
            break;
    }
    return ContactSideType::Undefined;
}

// If (4, 5) was reached as the Left neighbour of (5, 5), passing (4, 5) and Left steps Right and
// returns (5, 5). Undefined stays Undefined through OppositeSide and ends in GetNeighbor's logged
// fallback.
engine::Vec2Int GridModel::BackFromNeighbor(engine::Vec2Int cellPos, ContactSideType originSideType) const {
    return GetNeighbor(cellPos, OppositeSide(originSideType));
}

bool GridModel::IsOnGrid(engine::Vec2Int cellPos, engine::Vec2Int size) const {
    // An empty box has no cell that could be off the grid, so its position is not looked at.
    if (size.x <= 0 || size.y <= 0) return true;
    // The ends are exclusive: on a grid 40 wide, a box at x = 38 fits with width 2 (end 40) but
    // not with width 3 (end 41). Summing in 64 bits stops a far position from wrapping round to a
    // small end that would pass.
    const int64_t x1 = int64_t(cellPos.x) + size.x, y1 = int64_t(cellPos.y) + size.y;
    return cellPos.x >= 0 && cellPos.y >= 0 && x1 <= _size.x && y1 <= _size.y;
}

// Half-open on both axes: a box at x = 3 with width 2 holds columns 3 and 4 but not 5. A box of
// zero or negative size holds nothing.
bool GridModel::IsInside(engine::Vec2Int check, engine::Vec2Int cellPos, engine::Vec2Int size) {
    return check.x >= cellPos.x && int64_t(check.x) < int64_t(cellPos.x) + size.x && check.y >= cellPos.y &&
           int64_t(check.y) < int64_t(cellPos.y) + size.y;
}

// Both ends are clamped separately. On a grid 40 wide, x = -2 with width 5 gives [0, 3), while x =
// 45 with width 5 gives [40, 40), which counts as empty. A negative size also comes out empty,
// because the end cannot exceed the start.
GridModel::Clip GridModel::ClipToGrid(engine::Vec2Int cellPos, engine::Vec2Int size) const {
    // The upper limit is the grid size itself, not the last index, because To is exclusive.
    // std::clamp needs that limit to be at least 0, so the grid size must not be negative.
    auto clamp = [](int64_t v, int64_t hi) { return int(std::clamp<int64_t>(v, 0, hi)); };
    Clip clip;
    clip.FromX = clamp(cellPos.x, _size.x);
    clip.ToX = clamp(int64_t(cellPos.x) + size.x, _size.x);
    clip.FromY = clamp(cellPos.y, _size.y);
    clip.ToY = clamp(int64_t(cellPos.y) + size.y, _size.y);
    return clip;
}

void GridModel::GoCells(engine::Vec2Int cellPos, engine::Vec2Int size,
                        const std::function<void(engine::Vec2Int)>& callback) const {
    const Clip clip = ClipToGrid(cellPos, size);
    if (clip.Empty()) return;
    for (int x = clip.FromX; x < clip.ToX; ++x)
        for (int y = clip.FromY; y < clip.ToY; ++y) callback({x, y});
}

// For a 2 x 1 box at (3, 2), Top makes the strip at (3, 3) of size 2 x 1 and visits (3, 3) and (4,
// 3). Cells that touch the box only diagonally are not visited.
void GridModel::GoNeighborCells(engine::Vec2Int cellPos, engine::Vec2Int size, ContactSideType side,
                                const std::function<void(engine::Vec2Int, ContactSideType)>& callback) const {
    // The strip of cells beyond the side, as a one-cell-thick box, so the same clipping applies.
    engine::Vec2Int stripPos, stripSize;
    // Saturating keeps a strip next to an extreme position far off the grid, where clipping drops
    // it, instead of letting it wrap to the other end.
    const auto beyond = [](int64_t v) { return int(std::clamp<int64_t>(v, INT_MIN, INT_MAX)); };
    switch (side) {
        case ContactSideType::Bottom:
            stripPos = {cellPos.x, beyond(int64_t(cellPos.y) - 1)};
            stripSize = {size.x, 1};
            break;
        case ContactSideType::Top:
            stripPos = {cellPos.x, beyond(int64_t(cellPos.y) + size.y)};
            stripSize = {size.x, 1};
            break;
        case ContactSideType::Left:
            stripPos = {beyond(int64_t(cellPos.x) - 1), cellPos.y};
            stripSize = {1, size.y};
            break;
        case ContactSideType::Right:
            stripPos = {beyond(int64_t(cellPos.x) + size.x), cellPos.y};
            stripSize = {1, size.y};
            break;
        case ContactSideType::Undefined:
            return;
    }
    GoCells(stripPos, stripSize, [&](engine::Vec2Int cell) { callback(cell, side); });
}

}  // namespace Grid
