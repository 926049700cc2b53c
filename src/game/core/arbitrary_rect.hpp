// An oriented rectangle that can be walked along its perimeter (caterpillar tracks place their links this way).
#pragma once
#include <array>
#include <functional>
#include <optional>

#include "engine/core/math.hpp"

namespace Core {

class ArbitraryRect {
public:
    // point on the perimeter, unit direction of the current edge, that direction's angle in degrees
    using Callback = std::function<void(engine::Vec3 point, engine::Vec3 dir, float angle)>;

    // `dir` is the unit direction of the first edge; size.x runs along it, size.y across it (to its left).
    ArbitraryRect(engine::Vec3 start, engine::Vec3 dir, engine::Vec3 size) : _start(start), _dir(dir), _size(size) {}

    void Scale(float scale);
    float Perimeter() const { return 2 * _size.x + 2 * _size.y; }

    // Samples every edge from its own start corner at 0, step, 2·step, … short of its length, edges in the
    // order 0→1, 1→2, 2→3, 3→0; no remainder is carried across a corner. Edges of zero length have no
    // direction and give no samples; a step that is not a positive finite number gives none at all.
    void Go(const Callback& clb, float step) const;

    const std::array<engine::Vec3, 4>& Corners() const;
    engine::Vec3 Start() const { return _start; }
    engine::Vec3 Dir() const { return _dir; }
    engine::Vec3 Size() const { return _size; }

private:
    engine::Vec3 _start;
    engine::Vec3 _dir;
    engine::Vec3 _size;
    mutable std::optional<std::array<engine::Vec3, 4>> _corners;
};

}  // namespace Core
