// Internal to the physics layer: conversions to and from Box2D, the finite-float guard, and the shape list
// colliders fill. Game code never includes this (it pulls in Box2D).
#pragma once
#include <box2d/box2d.h>

#include <cmath>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/scene/transform.hpp"

namespace engine {

inline b2Vec2 ToB2(Vec2 v) { return {v.x, v.y}; }
inline Vec2 FromB2(b2Vec2 v) { return {v.x, v.y}; }

// Debian's Box2D aborts on non-finite input, so every value is checked before it gets there. Values beyond a
// billion count as non-finite too: squared inside the solver they would overflow to infinity.
inline constexpr float kLargestPhysicsValue = 1e9f;
inline bool IsFinite(float v) { return std::isfinite(v) && std::fabs(v) < kLargestPhysicsValue; }
inline bool IsFinite(Vec2 v) { return IsFinite(v.x) && IsFinite(v.y); }
inline bool IsFinite(const Affine2& m) {
    return IsFinite(m.a) && IsFinite(m.b) && IsFinite(m.c) && IsFinite(m.d) && IsFinite(m.tx) && IsFinite(m.ty);
}

// Shapes in a body's frame, made by a collider and turned into fixtures by the world.
struct ShapeSink {
    std::vector<b2CircleShape> Circles;
    std::vector<b2PolygonShape> Polygons;
    // Adds a convex polygon (any winding, at most 8 points after cleaning); degenerate ones are dropped and
    // reported as false.
    bool AddConvex(const std::vector<Vec2>& points);
    bool AddCircle(Vec2 center, float radius);
    bool Empty() const { return Circles.empty() && Polygons.empty(); }
};

// The frame Box2D sees for an object: its world position and angle, without scale.
Affine2 BodyFrameOf(const Transform& t);
// Maps points of `object` into the Box2D frame of the body on `bodyObject`.
Affine2 ObjectToBody(const Transform& object, const Transform& bodyObject);
bool NearlyEqual(const Affine2& a, const Affine2& b, float eps = 1e-4f);

}  // namespace engine
