/*
 * Reduces every shape to line segments in world units, which Line maps to the screen and draws.
 * Solid shapes are drawn as outlines, so overlapping bodies stay visible.
 */
#include "engine/physics/physics_debug_draw.hpp"

#include <SDL.h>

#include <cmath>

namespace engine {

void PhysicsDebugDraw::Line(b2Vec2 a, b2Vec2 b, const b2Color& c) {
    Vec2 sa = _toScreen({a.x, a.y}), sb = _toScreen({b.x, b.y});
    // A mapping or body pose that yields NaN or infinity skips just this segment.
    if (!std::isfinite(sa.x) || !std::isfinite(sa.y) || !std::isfinite(sb.x) || !std::isfinite(sb.y)) return;
    // Channels run from 0 to 1 and are cut to whole bytes, so 0.9 becomes 229; alpha is always
    // full.
    SDL_SetRenderDrawColor(_renderer, Uint8(c.r * 255), Uint8(c.g * 255), Uint8(c.b * 255), 255);
    SDL_RenderDrawLineF(_renderer, sa.x, sa.y, sb.x, sb.y);
}

void PhysicsDebugDraw::DrawPolygon(const b2Vec2* v, int32 count, const b2Color& color) {
    // The modulo joins the last vertex back to the first.
    for (int32 i = 0; i < count; ++i) Line(v[i], v[(i + 1) % count], color);
}

void PhysicsDebugDraw::DrawSolidPolygon(const b2Vec2* v, int32 count, const b2Color& color) {
    DrawPolygon(v, count, color);
}

void PhysicsDebugDraw::DrawCircle(const b2Vec2& c, float r, const b2Color& color) {
    constexpr int kSegments = 20;
    b2Vec2 prev = c + b2Vec2(r, 0);
    for (int i = 1; i <= kSegments; ++i) {
        // Steps of 18 degrees; the last one, at 360, closes the circle.
        float a = 2.f * b2_pi * float(i) / float(kSegments);
        b2Vec2 p = c + b2Vec2(r * std::cos(a), r * std::sin(a));
        Line(prev, p, color);
        prev = p;
    }
}

void PhysicsDebugDraw::DrawSolidCircle(const b2Vec2& c, float r, const b2Vec2& axis, const b2Color& color) {
    DrawCircle(c, r, color);
    Line(c, c + r * axis, color);  // shows the spin
}

void PhysicsDebugDraw::DrawSegment(const b2Vec2& a, const b2Vec2& b, const b2Color& color) { Line(a, b, color); }

// The body's x axis is red and its y axis green, each 0.3 units long.
void PhysicsDebugDraw::DrawTransform(const b2Transform& xf) {
    const float k = 0.3f;
    Line(xf.p, xf.p + k * xf.q.GetXAxis(), b2Color(1, 0, 0));
    Line(xf.p, xf.p + k * xf.q.GetYAxis(), b2Color(0, 1, 0));
}

// The size is ignored: the cross is 0.1 world units wide and scales with the mapping.
void PhysicsDebugDraw::DrawPoint(const b2Vec2& p, float, const b2Color& color) {
    const float k = 0.05f;
    Line(p - b2Vec2(k, 0), p + b2Vec2(k, 0), color);
    Line(p - b2Vec2(0, k), p + b2Vec2(0, k), color);
}

void PhysicsDebugDraw::DrawContact(const b2Vec2& p, const b2Vec2& normal) {
    b2Color yellow(1, 0.9f, 0.2f);
    DrawPoint(p, 4, yellow);
    Line(p, p + 0.2f * normal, yellow);
}

}  // namespace engine
