/*
 * Turns local position, angle, scale and tilt into a cached world pose and converts world values
 * back to local ones. Setters end in Touch, which stamps the write and marks the subtree stale;
 * the next world read calls Refresh, which climbs to the nearest fresh ancestor and rebuilds
 * downwards. Depth along z is only added up and takes no part in the 2D matrix.
 */
#include "engine/scene/transform.hpp"

#include <algorithm>
#include <cmath>

#include "engine/scene/entity.hpp"

namespace engine {

Affine2 Affine2::Inverse() const {
    float det = Determinant();
    // A map flattened by a zero scale has no inverse, so the identity is returned and points pass
    // through unchanged.
    if (std::fabs(det) < 1e-12f) return {};
    float id = 1.f / det;
    Affine2 r{d * id, -b * id, -c * id, a * id, 0, 0};
    // The offset is undone after the linear part: for scale 2 and tx 6, a is 0.5 and tx is -3, so
    // world x 10 maps back to 2.
    r.tx = -(r.a * tx + r.b * ty);
    r.ty = -(r.c * tx + r.d * ty);
    return r;
}

// Scales first, then rotates, then moves: with 90 degrees, scale (2, 1) and t (5, 0), the point
// (1, 0) lands on (5, 2).
Affine2 Affine2::Trs(Vec2 t, float degrees, Vec2 s) {
    float rad = degrees * kDeg2Rad;
    float cs = std::cos(rad), sn = std::sin(rad);
    return {cs * s.x, -sn * s.y, sn * s.x, cs * s.y, t.x, t.y};
}

Transform* Transform::Parent() const {
    Entity* p = _owner.Parent();
    return p ? &p->GetTransform() : nullptr;
}

Affine2 Transform::LocalMatrix() const {
    // Most objects are not tilted; cos(0) is exactly 1, so skipping it changes nothing.
    const float squashX = _localTilt.y == 0 ? 1.f : std::cos(_localTilt.y * kDeg2Rad);
    // The axes cross over: a tilt about X squashes y. 60 degrees halves it, and past 90 the cosine
    // turns negative and mirrors it.
    const float squashY = _localTilt.x == 0 ? 1.f : std::cos(_localTilt.x * kDeg2Rad);
    return Affine2::Trs(_localPosition.xy(), _localAngle, {_localScale.x * squashX, _localScale.y * squashY});
}

void Transform::Refresh() const {
    const Transform* p = Parent();
    if (!p) {
        _world = LocalMatrix();
        _worldZ = _localPosition.z;
        _chainVersion = _version;
        _depth = 0;
    } else {
        // The parent must be fresh first. A fresh child under a stale parent would be missed
        // later, because Invalidate stops at the stale parent.
        if (p->_stale) p->Refresh();
        _world = p->_world * LocalMatrix();
        _worldZ = p->_worldZ + _localPosition.z;
        _chainVersion = std::max(_version, p->_chainVersion);
        _depth = p->_depth + 1;
    }
    _stale = false;
}

void Transform::Invalidate() {
    // A stale object's subtree is stale already.
    if (_stale) return;
    _stale = true;
    for (const auto& child : _owner.Children()) child->GetTransform().Invalidate();
}

Vec3 Transform::Position() const {
    if (_stale) Refresh();
    return {_world.tx, _world.ty, _worldZ};
}

void Transform::SetPosition(Vec3 world) {
    Transform* p = Parent();
    if (!p) {
        SetLocalPosition(world);
        return;
    }
    const Vec3 pp = p->Position();
    const Vec2 local = p->WorldMatrix().Inverse().Apply(world.xy());
    SetLocalPosition({local.x, local.y, world.z - pp.z});
}

float Transform::Angle() const {
    const Affine2 m = WorldMatrix();
    float deg = std::atan2(m.c, m.a) * kRad2Deg;
    // Scale x of -1 at 30 degrees gives -150 from the plain atan2; negating both arguments brings
    // back 30.
    if (m.Determinant() < 0) deg = std::atan2(-m.c, -m.a) * kRad2Deg;  // mirrored in x: keep the unmirrored angle
    return deg;
}

void Transform::SetAngle(float worldDegrees) {
    Transform* p = Parent();
    float parentAngle = p ? p->Angle() : 0.f;
    bool parentMirrored = p && p->IsMirrored();
    // A mirrored parent reverses the turning direction: with the parent at 40 and a target of 100,
    // the local angle is -60.
    SetLocalAngle(parentMirrored ? parentAngle - worldDegrees : worldDegrees - parentAngle);
}

Vec2 Transform::LossyScale() const {
    const Affine2 m = WorldMatrix();
    float sx = std::sqrt(m.a * m.a + m.c * m.c);
    float sy = std::sqrt(m.b * m.b + m.d * m.d);
    // The sign goes on x whichever axis was flipped, so (1, -1) reads as (-1, 1), and a flip of
    // both reads as (1, 1).
    if (m.Determinant() < 0) sx = -sx;
    return {sx, sy};
}

namespace {
// One counter for all transforms: the newest write anywhere in a chain is always its largest stamp.
uint64_t g_writeStamp = 0;
}  // namespace

void Transform::Touch() {
    // Stamped even when already stale, since Invalidate then returns early and Version must still
    // change.
    _version = ++g_writeStamp;
    Invalidate();
}

}  // namespace engine
