/*
 * Describes a circle by radius and offset; the matrix moves its centre, while its radius grows by
 * one scale factor, because a Box2D circle cannot become an ellipse.
 */
#include "engine/physics/circle_collider.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/physics/box2d_bridge.hpp"

namespace engine {

namespace {
// With a = 3, d = 2 and b = c = 0 the answer is 3.
float ScaleOf(const Affine2& m) { return std::max(std::sqrt(m.a * m.a + m.c * m.c), std::sqrt(m.b * m.b + m.d * m.d)); }
}  // namespace

CircleCollider::CircleCollider(float radius, Vec2 offset)
    : _radius(IsFinite(radius) ? radius : 0.5f), _offset(IsFinite(offset) ? offset : Vec2{}) {}

void CircleCollider::SetRadius(float radius) {
    if (!IsFinite(radius)) {
        Log::Warning("Circle collider radius {} is not finite; ignored", radius);
        return;
    }
    if (radius == _radius) return;
    _radius = radius;
    ShapeChanged();
}

void CircleCollider::SetOffset(Vec2 offset) {
    if (!IsFinite(offset)) {
        Log::Warning("Circle collider offset {} is not finite; ignored", offset.ToString());
        return;
    }
    if (offset == _offset) return;
    _offset = offset;
    ShapeChanged();
}

// Body frames carry no scale, so this agrees, up to rounding, with the radius BuildShapes gets
// from the body-relative matrix.
float CircleCollider::WorldRadius() const { return std::fabs(_radius) * ScaleOf(GetTransform().WorldMatrix()); }

void CircleCollider::BuildShapes(const Affine2& m, ShapeSink& out) const {
    float r = std::fabs(_radius) * ScaleOf(m);
    if (r < 0.5f * b2_linearSlop) return;
    out.AddCircle(m.Apply(_offset), r);
}

}  // namespace engine
