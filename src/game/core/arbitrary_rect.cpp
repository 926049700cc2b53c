#include "game/core/arbitrary_rect.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/log.hpp"
#include "game/core/a_utils.hpp"

namespace Core {

void ArbitraryRect::Scale(float scale) {
    _size = _size * scale;
    _corners.reset();
}

const std::array<engine::Vec3, 4>& ArbitraryRect::Corners() const {
    if (!_corners) {
        const engine::Vec3 perp = AUtils::RotatePointAroundPivot(_dir, {}, 90);
        std::array<engine::Vec3, 4> c;
        c[0] = _start;
        c[1] = c[0] + _dir * _size.x;
        c[2] = c[1] + perp * _size.y;
        c[3] = c[2] - _dir * _size.x;
        _corners = c;
    }
    return *_corners;
}

void ArbitraryRect::Go(const Callback& clb, float step) const {
    if (!(step > 0) || !std::isfinite(step)) {
        engine::Log::Warning("ArbitraryRect.Go: step {} is not a positive number; nothing to walk", step);
        return;
    }
    const auto& corners = Corners();
    const float perimeter = Perimeter();
    // The running total only stops the walk on the first edge; it is kept as the walk has always counted it,
    // because the number of samples (track links) depends on it.
    float total = 0;
    for (int edge = 0; edge < 4; ++edge) {
        const engine::Vec3 a = corners[edge];
        const engine::Vec3 b = corners[(edge + 1) % 4];
        const float len = (b - a).Magnitude();
        if (!(len > 0) || !std::isfinite(len)) continue;
        const engine::Vec3 d = (b - a) / len;
        const float angle = std::atan2(d.y, d.x) * engine::kRad2Deg;

        float pos = 0;
        float remembered = total;
        while (total < perimeter) {
            clb(a + d * std::min(len, pos), d, angle);
            remembered = total;
            const float next = pos + step;
            if (next == pos) return;  // the step vanishes against the edge position: the walk would never end
            pos = next;
            total += step;
            if (pos >= len) break;
        }
        if (pos < len || total >= perimeter) return;
        total = remembered + (pos - len) - step;
    }
}

}  // namespace Core
