// Movement at constant speed along straight lines through waypoints, optionally back to the start.
#pragma once
#include <functional>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/tween/tween_node.hpp"

namespace engine {

class PathTween final : public TweenNode {
public:
    // The path starts where the getter says when the tween starts (at the first waypoint without a getter);
    // a closed path returns to that start.
    PathTween(std::function<Vec3()> getter, std::function<void(Vec3)> setter, std::vector<Vec3> waypoints, bool closed);

    // Position at fraction t (0..1) of the path's length.
    Vec3 At(float t) const;

protected:
    void Begin() override;
    void Apply(float eased) override;

private:
    std::function<Vec3()> _getter;
    std::function<void(Vec3)> _setter;
    std::vector<Vec3> _waypoints;
    bool _closed;
    std::vector<Vec3> _points;    // start, waypoints, start again when closed
    std::vector<float> _lengths;  // distance from the start to each point
};

}  // namespace engine
