// Small shared helpers: the "no cell" markers, the empty colour and rotation about a pivot.
#pragma once
#include <climits>

#include "engine/core/math.hpp"

namespace Core {

class AUtils {
public:
    AUtils() = delete;

    // The smallest integers: stands for the absence of a cell.
    static constexpr engine::Vec2Int NegativeInfinity{INT_MIN, INT_MIN};
    static constexpr engine::Vec2Int PositiveInfinity{INT_MAX, INT_MAX};
    static constexpr engine::Color EmptyColor{0, 0, 0, 0};

    // Rotates `point` about `pivot` by `angles` degrees about Z, counter-clockwise for positive angles.
    static engine::Vec3 RotatePointAroundPivot(engine::Vec3 point, engine::Vec3 pivot, float angles);
    static engine::Color SetColorAlpha(engine::Color origin, float alpha);
};

}  // namespace Core
