// Position, rotation and signed scale of a scene object, local to its parent, with world conversions.
//
// The world pose is cached: a write marks the object and everything below it stale, and the next read rebuilds it
// from the parent's (cached) pose, so a read costs the same however deep the object sits and a run of writes
// costs one rebuild. Staleness always covers whole subtrees: an object is only fresh when its parent is.
#pragma once
#include <cstdint>

#include "engine/core/math.hpp"

namespace engine {

class Entity;

// 2D affine map: world = M * local, with z carried separately.
struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    Vec2 Apply(Vec2 p) const { return {a * p.x + b * p.y + tx, c * p.x + d * p.y + ty}; }
    Vec2 ApplyVector(Vec2 v) const { return {a * v.x + b * v.y, c * v.x + d * v.y}; }
    Affine2 operator*(const Affine2& o) const {
        return {a * o.a + b * o.c, a * o.b + b * o.d,        c * o.a + d * o.c,
                c * o.b + d * o.d, a * o.tx + b * o.ty + tx, c * o.tx + d * o.ty + ty};
    }
    float Determinant() const { return a * d - b * c; }
    Affine2 Inverse() const;
    static Affine2 Trs(Vec2 t, float degrees, Vec2 s);
};

class Transform {
public:
    explicit Transform(Entity& owner) : _owner(owner) {}

    Entity& Owner() const { return _owner; }
    Transform* Parent() const;

    Vec3 LocalPosition() const { return _localPosition; }
    void SetLocalPosition(Vec3 p) {
        _localPosition = p;
        Touch();
    }
    float LocalAngle() const { return _localAngle; }  // degrees about Z, counter-clockwise
    void SetLocalAngle(float degrees) {
        _localAngle = degrees;
        Touch();
    }
    Vec3 LocalScale() const { return _localScale; }
    void SetLocalScale(Vec3 s) {
        _localScale = s;
        Touch();
    }
    // Rotations about X and Y, drawn as a squash by their cosine (flip animations).
    Vec2 LocalTilt() const { return _localTilt; }
    void SetLocalTilt(Vec2 degrees) {
        _localTilt = degrees;
        Touch();
    }

    Affine2 LocalMatrix() const;
    Affine2 WorldMatrix() const {
        if (_stale) Refresh();
        return _world;
    }
    Vec3 Position() const;  // world
    void SetPosition(Vec3 world);
    float Angle() const;  // world, degrees
    void SetAngle(float worldDegrees);
    Vec2 LossyScale() const;  // world, signed in x when mirrored
    bool IsMirrored() const { return WorldMatrix().Determinant() < 0; }

    Vec2 TransformPoint(Vec2 local) const { return WorldMatrix().Apply(local); }
    Vec2 InverseTransformPoint(Vec2 world) const { return WorldMatrix().Inverse().Apply(world); }
    Vec2 TransformDirection(Vec2 local) const { return WorldMatrix().ApplyVector(local); }

    // Changes on every explicit write here or above (and on reparenting); bodies use it to notice teleports.
    uint64_t Version() const {
        if (_stale) Refresh();
        return _chainVersion;
    }
    // Objects above this one (0 at the scene root).
    int Depth() const {
        if (_stale) Refresh();
        return _depth;
    }

private:
    void Touch();
    // Marks this object and everything below it stale (after a write here or a change of parent).
    void Invalidate();
    void Refresh() const;
    Entity& _owner;
    Vec3 _localPosition{};
    float _localAngle = 0;
    Vec3 _localScale{1, 1, 1};
    Vec2 _localTilt{};
    uint64_t _version = 0;
    // The cache, valid while !_stale.
    mutable bool _stale = true;
    mutable int _depth = 0;
    mutable Affine2 _world;
    mutable float _worldZ = 0;
    mutable uint64_t _chainVersion = 0;
    friend class Entity;
};

}  // namespace engine
