#include "engine/physics/box2d_bridge.hpp"

#include <algorithm>

namespace engine {

namespace {

float Cross(Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Andrew's monotone chain, counter-clockwise, collinear points dropped.
std::vector<Vec2> Hull(std::vector<Vec2> p) {
    std::sort(p.begin(), p.end(), [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    if (p.size() < 3) return p;
    std::vector<Vec2> h(2 * p.size());
    size_t k = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        while (k >= 2 && Cross(h[k - 2], h[k - 1], p[i]) <= 0) --k;
        h[k++] = p[i];
    }
    for (size_t i = p.size() - 1, t = k + 1; i > 0; --i) {
        while (k >= t && Cross(h[k - 2], h[k - 1], p[i - 1]) <= 0) --k;
        h[k++] = p[i - 1];
    }
    h.resize(k - 1);
    return h;
}

}  // namespace

bool ShapeSink::AddConvex(const std::vector<Vec2>& points) {
    // Box2D welds points closer than half the linear slop and falls back to a unit box when fewer than three
    // remain: do the same checks first so that a degenerate piece is dropped instead.
    const float weld = 0.5f * b2_linearSlop;
    std::vector<Vec2> unique;
    for (Vec2 p : points) {
        if (!IsFinite(p)) return false;
        bool close = false;
        for (Vec2 q : unique)
            if ((p - q).SqrMagnitude() < weld * weld) close = true;
        if (!close) unique.push_back(p);
    }
    std::vector<Vec2> hull = Hull(unique);
    if (hull.size() < 3 || hull.size() > size_t(b2_maxPolygonVertices)) return false;
    float area = 0;
    for (size_t i = 1; i + 1 < hull.size(); ++i) area += Cross(hull[0], hull[i], hull[i + 1]);
    if (area * 0.5f < 1e-6f) return false;
    b2Vec2 v[b2_maxPolygonVertices];
    for (size_t i = 0; i < hull.size(); ++i) v[i] = ToB2(hull[i]);
    b2PolygonShape shape;
    shape.Set(v, int32(hull.size()));
    Polygons.push_back(shape);
    return true;
}

bool ShapeSink::AddCircle(Vec2 center, float radius) {
    if (!IsFinite(center) || !IsFinite(radius) || radius <= 0) return false;
    b2CircleShape c;
    c.m_p = ToB2(center);
    c.m_radius = radius;
    Circles.push_back(c);
    return true;
}

Affine2 BodyFrameOf(const Transform& t) {
    Vec3 p = t.Position();
    return Affine2::Trs(p.xy(), t.Angle(), {1, 1});
}

Affine2 ObjectToBody(const Transform& object, const Transform& bodyObject) {
    return BodyFrameOf(bodyObject).Inverse() * object.WorldMatrix();
}

bool NearlyEqual(const Affine2& a, const Affine2& b, float eps) {
    // Offsets are compared to a tenth of a millimetre: rounding through world coordinates far from the origin
    // must not look like a change (a rebuild costs time and re-tests contacts).
    const float offsetEps = std::max(eps, 1e-4f);
    return std::fabs(a.a - b.a) < eps && std::fabs(a.b - b.b) < eps && std::fabs(a.c - b.c) < eps &&
           std::fabs(a.d - b.d) < eps && std::fabs(a.tx - b.tx) < offsetEps && std::fabs(a.ty - b.ty) < offsetEps;
}

}  // namespace engine
