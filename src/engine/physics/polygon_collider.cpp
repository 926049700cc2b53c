/*
 * Splits an outline into convex pieces once, when the points are set, and maps those pieces
 * through the given matrix each time shapes are built. The offset stays out of the stored points
 * and pieces and is added during mapping, so moving it needs no new split. Both setters end in
 * ShapeChanged, while a non-finite argument leaves the previous state as it was.
 */
#include "engine/physics/polygon_collider.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/physics/box2d_bridge.hpp"
#include "engine/physics/convex_decomposition.hpp"
#include "engine/scene/entity.hpp"

namespace engine {

PolygonCollider::PolygonCollider(std::vector<Vec2> points, Vec2 offset) : _offset(IsFinite(offset) ? offset : Vec2{}) {
    SetPoints(std::move(points));
}

void PolygonCollider::SetPoints(std::vector<Vec2> points) {
    if (!std::all_of(points.begin(), points.end(), [](Vec2 p) { return IsFinite(p); })) {
        Log::Warning("Polygon collider points are not all finite; ignored");
        return;
    }
    _points = std::move(points);
    _pieces = ConvexDecomposition::Split(_points, b2_maxPolygonVertices);
    ShapeChanged();
}

void PolygonCollider::SetOffset(Vec2 offset) {
    if (!IsFinite(offset)) {
        Log::Warning("Polygon collider offset {} is not finite; ignored", offset.ToString());
        return;
    }
    _offset = offset;
    ShapeChanged();
}

std::vector<Vec2> PolygonCollider::WorldPoints() const {
    Affine2 m = GetTransform().WorldMatrix();
    std::vector<Vec2> out;
    out.reserve(_points.size());
    for (Vec2 p : _points) out.push_back(m.Apply(p + _offset));
    return out;
}

// The offset is added before the matrix is applied, so it turns and scales with the object.
void PolygonCollider::BuildShapes(const Affine2& m, ShapeSink& out) const {
    int dropped = 0;
    for (auto& piece : _pieces) {
        std::vector<Vec2> mapped;
        mapped.reserve(piece.size());
        for (Vec2 p : piece) mapped.push_back(m.Apply(p + _offset));
        if (!out.AddConvex(mapped)) ++dropped;
    }
    // Only a partial loss is reported here: 1 of 3 pieces dropped logs a warning, 3 of 3 does not.
    if (dropped > 0 && _pieces.size() > size_t(dropped))
        Log::Warning("Polygon collider on \"{}\": {} sliver piece(s) too thin for the physics were left out",
                     Owner().Name(), dropped);
}

}  // namespace engine
