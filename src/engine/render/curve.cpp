/*
 * Drops non-finite keys, sorts the rest by time and blends linearly between the two around a time;
 * Evaluate's binary search relies on that sort.
 */
#include "engine/render/curve.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

Curve::Curve(std::vector<CurveKey> keys) { SetKeys(std::move(keys)); }

void Curve::SetKeys(std::vector<CurveKey> keys) {
    std::erase_if(keys, [](const CurveKey& k) { return !std::isfinite(k.Time) || !std::isfinite(k.Value); });
    std::stable_sort(keys.begin(), keys.end(), [](const CurveKey& a, const CurveKey& b) { return a.Time < b.Time; });
    _keys = std::move(keys);
}

float Curve::Evaluate(float t) const {
    if (_keys.empty()) return 1.f;
    // Written as a negation so that a NaN time also gets the first value.
    if (!(t > _keys.front().Time)) return _keys.front().Value;
    if (t >= _keys.back().Time) return _keys.back().Value;
    // The checks above leave a key on either side: keys (0, 2) and (1, 4) at 0.25 give 2.5.
    auto hi = std::upper_bound(_keys.begin(), _keys.end(), t, [](float v, const CurveKey& k) { return v < k.Time; });
    auto lo = hi - 1;
    float span = hi->Time - lo->Time;
    float u = span > 0 ? (t - lo->Time) / span : 1.f;
    return lo->Value + (hi->Value - lo->Value) * u;
}

}  // namespace engine
