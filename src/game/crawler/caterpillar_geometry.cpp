/*
 * Fits an oriented rectangle to the line through the outer wheels: sizes it round those two,
 * stretches it for middle wheels off the line, then draws it in by a share of the radius.
 */
#include "game/crawler/caterpillar_geometry.hpp"

#include <algorithm>
#include <cmath>

namespace Crawler {

Core::ArbitraryRect GetWheelsRect(const TrackWheels& w) {
    using engine::Vec3;
    const engine::Vec2 span{w.Right.x - w.Left.x, w.Right.y - w.Left.y};
    const float len = std::sqrt(span.x * span.x + span.y * span.y);
    engine::Vec2 dir{0, 0};
    if (len >= 0.00001f) {
        dir = {span.x / len, span.y / len};
    } else {
        const float f = std::sqrt(w.FallbackDir.x * w.FallbackDir.x + w.FallbackDir.y * w.FallbackDir.y);
        // A zero or non-finite fallback ends as world x, so dir is usable even here.
        dir = f > 0 && std::isfinite(f) ? engine::Vec2{w.FallbackDir.x / f, w.FallbackDir.y / f} : engine::Vec2{1, 0};
    }
    const engine::Vec2 perp{-dir.y, dir.x};
    const float r = w.Radius, h = w.CellThickness;
    engine::Vec2 start{w.Left.x - r * dir.x - r * perp.x, w.Left.y - r * dir.y - r * perp.y};
    float height = 2 * r + 2 * h;
    if (!w.Middle.empty()) {
        float lo = 0, hi = 0;
        bool first = true;
        for (const engine::Vec2& p : w.Middle) {
            // Signed distance from the outer wheels' line, positive along perp; lo -0.2 and hi 0.1
            // lower the corner by 0.2 and add 0.3 to the height.
            const float s = dir.x * (p.y - w.Left.y) - dir.y * (p.x - w.Left.x);
            lo = first ? s : std::min(lo, s);
            hi = first ? s : std::max(hi, s);
            first = false;
        }
        if (lo != 0 || hi != 0) {
            const float down = std::min(lo, 0.f);
            start = {start.x + down * perp.x, start.y + down * perp.y};
            height += std::max(hi, 0.f) - down;
        }
    }
    // Half of v comes off each side: r 0.4 gives v 0.3, so the corner sits 0.25 from the left
    // centre along both axes.
    const float v = kScalePerimeterFactor * r;
    const Vec3 corner{start.x + 0.5f * v * dir.x + 0.5f * v * perp.x, start.y + 0.5f * v * dir.y + 0.5f * v * perp.y,
                      0};
    return Core::ArbitraryRect(corner, Vec3{dir.x, dir.y, 0}, Vec3{len + 2 * r + 2 * h - v, height - v, 0});
}

}  // namespace Crawler
