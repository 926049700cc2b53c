/*
 * Describes a rectangle by size and offset and hands its four corners to the shape sink as one
 * polygon. A setter that changes a value ends in ShapeChanged, which rebuilds at once or, during a
 * step, leaves it to Sync.
 */
#include "engine/physics/box_collider.hpp"

#include "engine/core/log.hpp"
#include "engine/physics/box2d_bridge.hpp"

namespace engine {

BoxCollider::BoxCollider(Vec2 size, Vec2 offset)
    : _size(IsFinite(size) ? size : Vec2{1, 1}), _offset(IsFinite(offset) ? offset : Vec2{}) {}

void BoxCollider::SetSize(Vec2 size) {
    if (!IsFinite(size)) {
        Log::Warning("Box collider size {} is not finite; ignored", size.ToString());
        return;
    }
    if (size == _size) return;
    _size = size;
    ShapeChanged();
}

void BoxCollider::SetOffset(Vec2 offset) {
    if (!IsFinite(offset)) {
        Log::Warning("Box collider offset {} is not finite; ignored", offset.ToString());
        return;
    }
    if (offset == _offset) return;
    _offset = offset;
    ShapeChanged();
}

void BoxCollider::BuildShapes(const Affine2& m, ShapeSink& out) const {
    // Negative sizes count by magnitude: (-2, 1) gives half extents (1, 0.5).
    Vec2 h{std::fabs(_size.x) * 0.5f, std::fabs(_size.y) * 0.5f};
    // A box shrunk to nothing (a door leaf tweened shut) simply has no shape.
    if (h.x < 0.5f * b2_linearSlop || h.y < 0.5f * b2_linearSlop) return;
    // Mirroring by the matrix may reverse the winding; AddConvex's hull orders the corners again.
    out.AddConvex({m.Apply(_offset + Vec2{-h.x, -h.y}), m.Apply(_offset + Vec2{h.x, -h.y}),
                   m.Apply(_offset + Vec2{h.x, h.y}), m.Apply(_offset + Vec2{-h.x, h.y})});
}

}  // namespace engine
