/*
 * Turns a list of waypoints into a polyline with a running distance per point, then finds a
 * position by distance travelled. Begin fills _points and _lengths together, one length per point;
 * Apply looks up the eased progress through At and hands the result to the setter.
 */
#include "engine/tween/path_tween.hpp"

#include <algorithm>

#include "engine/tween/value_tween.hpp"

namespace engine {

PathTween::PathTween(std::function<Vec3()> getter, std::function<void(Vec3)> setter, std::vector<Vec3> waypoints,
                     bool closed)
    : _getter(std::move(getter)), _setter(std::move(setter)), _waypoints(std::move(waypoints)), _closed(closed) {
    // TweenNode defaults to OutQuad, which would slow the movement towards the end.
    SetEase(Ease::Linear);
}

void PathTween::Begin() {
    _points.clear();
    if (_getter)
        _points.push_back(_getter());
    else if (!_waypoints.empty())
        _points.push_back(_waypoints.front());
    _points.insert(_points.end(), _waypoints.begin(), _waypoints.end());
    if (_closed && !_points.empty()) _points.push_back(_points.front());
    _lengths.assign(_points.size(), 0.f);
    // Corners 3 and then 4 units apart give lengths 0, 3, 7.
    for (size_t i = 1; i < _points.size(); ++i)
        _lengths[i] = _lengths[i - 1] + (_points[i] - _points[i - 1]).Magnitude();
}

Vec3 PathTween::At(float t) const {
    if (_points.empty()) return {};
    const float total = _lengths.back();
    // The negated test also catches a NaN total.
    if (!(total > 0.f)) return _points.front();
    const float s = Clamp01(t) * total;
    // The first point whose distance reaches s ends the segment s lies on.
    auto it = std::lower_bound(_lengths.begin() + 1, _lengths.end(), s);
    if (it == _lengths.end()) return _points.back();
    const auto i = size_t(it - _lengths.begin());
    const float seg = _lengths[i] - _lengths[i - 1];
    // With lengths 0, 3, 7 and t = 0.5, s is 3.5, so i is 2 and f is 0.5 / 4 = 0.125.
    const float f = seg > 0.f ? (s - _lengths[i - 1]) / seg : 1.f;
    return _points[i - 1] + (_points[i] - _points[i - 1]) * f;
}

void PathTween::Apply(float eased) {
    if (!_setter || _points.empty()) return;
    const Vec3 p = At(eased);
    if (IsFiniteValue(p)) _setter(p);
}

}  // namespace engine
