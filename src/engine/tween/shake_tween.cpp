/*
 * Draws a random zigzag of offsets once, then reads it back by linear interpolation. Make places
 * the points at equal time steps with zero at both ends, and At blends the two neighbours of a
 * given progress.
 */
#include "engine/tween/shake_tween.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

ShakeCurve ShakeCurve::Make(const ShakeSettings& s, bool oneAxis, Rng& rng) {
    ShakeCurve c;
    const float duration = std::isfinite(s.Duration) && s.Duration > 0 ? s.Duration : 0.f;
    const float strength = std::isfinite(s.Strength) ? std::fabs(s.Strength) : 0.f;
    const float randomness = std::isfinite(s.Randomness) ? Clamp(s.Randomness, 0.f, 180.f) : 0.f;
    const int vibrato = std::max(1, s.Vibrato);
    // At least one offset between the two rests at the base; a bounded count keeps absurd settings cheap.
    const int segments = std::clamp(int(std::lround(double(vibrato) * duration)), 2, 10000);

    c._points.reserve(size_t(segments) + 1);
    c._points.emplace_back(0.f, 0.f);
    float angle = oneAxis ? (rng.Value01() < 0.5f ? 0.f : 180.f) : rng.Range(0.f, 360.f);
    for (int i = 1; i < segments; ++i) {
        // The first offset keeps the starting angle; later ones swing back to the opposite side,
        // give or take the randomness.
        if (i > 1) angle += 180.f + rng.Range(-randomness, randomness);
        // With strength 1 and 10 segments, the offsets fade from 0.9 at i = 1 to 0.1 at i = 9.
        const float magnitude = s.FadeOut ? strength * (1.f - float(i) / float(segments)) : strength;
        const float rad = angle * kDeg2Rad;
        if (oneAxis)
            c._points.emplace_back(magnitude * std::cos(rad), 0.f);
        else
            c._points.emplace_back(magnitude * std::cos(rad), magnitude * std::sin(rad));
    }
    c._points.emplace_back(0.f, 0.f);
    return c;
}

Vec2 ShakeCurve::At(float t) const {
    if (_points.size() < 2) return {};
    t = Clamp01(t);
    const float pos = t * float(_points.size() - 1);
    // At t = 1 with 11 points, pos is 10; capping i at 9 gives f = 1 and keeps i + 1 in range.
    const auto i = std::min(size_t(pos), _points.size() - 2);
    const float f = pos - float(i);
    return _points[i] + (_points[i + 1] - _points[i]) * f;
}

}  // namespace engine
