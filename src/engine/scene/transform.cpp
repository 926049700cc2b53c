#include "engine/scene/transform.hpp"

#include <algorithm>
#include <cmath>

#include "engine/scene/entity.hpp"

namespace engine {

Affine2 Affine2::Inverse() const {
    float det = Determinant();
    if (std::fabs(det) < 1e-12f) return {};
    float id = 1.f / det;
    Affine2 r{d * id, -b * id, -c * id, a * id, 0, 0};
    r.tx = -(r.a * tx + r.b * ty);
    r.ty = -(r.c * tx + r.d * ty);
    return r;
}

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
    Vec2 s{_localScale.x * std::cos(_localTilt.y * kDeg2Rad), _localScale.y * std::cos(_localTilt.x * kDeg2Rad)};
    return Affine2::Trs(_localPosition.xy(), _localAngle, s);
}

Affine2 Transform::WorldMatrix() const {
    Affine2 m = LocalMatrix();
    for (Transform* p = Parent(); p; p = p->Parent()) m = p->LocalMatrix() * m;
    return m;
}

Vec3 Transform::Position() const {
    float z = _localPosition.z;
    for (Transform* p = Parent(); p; p = p->Parent()) z += p->_localPosition.z;
    Affine2 m = WorldMatrix();
    return {m.tx, m.ty, z};
}

void Transform::SetPosition(Vec3 world) {
    Transform* p = Parent();
    if (!p) {
        SetLocalPosition(world);
        return;
    }
    Vec3 pp = p->Position();
    Vec2 local = p->WorldMatrix().Inverse().Apply(world.xy());
    SetLocalPosition({local.x, local.y, world.z - pp.z});
}

float Transform::Angle() const {
    Affine2 m = WorldMatrix();
    float deg = std::atan2(m.c, m.a) * kRad2Deg;
    if (m.Determinant() < 0) deg = std::atan2(-m.c, -m.a) * kRad2Deg;  // mirrored in x: keep the unmirrored angle
    return deg;
}

void Transform::SetAngle(float worldDegrees) {
    Transform* p = Parent();
    float parentAngle = p ? p->Angle() : 0.f;
    bool parentMirrored = p && p->IsMirrored();
    SetLocalAngle(parentMirrored ? parentAngle - worldDegrees : worldDegrees - parentAngle);
}

Vec2 Transform::LossyScale() const {
    Affine2 m = WorldMatrix();
    float sx = std::sqrt(m.a * m.a + m.c * m.c);
    float sy = std::sqrt(m.b * m.b + m.d * m.d);
    if (m.Determinant() < 0) sx = -sx;
    return {sx, sy};
}

namespace {
// One counter for all transforms: the newest write anywhere in a chain is always its largest stamp.
uint64_t g_writeStamp = 0;
}  // namespace

void Transform::Touch() { _version = ++g_writeStamp; }

uint64_t Transform::Version() const {
    uint64_t v = _version;
    for (Transform* p = Parent(); p; p = p->Parent()) v = std::max(v, p->_version);
    return v;
}

}  // namespace engine
