#include "game/core/a_utils.hpp"

#include <cmath>

namespace Core {

engine::Vec3 AUtils::RotatePointAroundPivot(engine::Vec3 point, engine::Vec3 pivot, float angles) {
    // Trigonometry in double keeps quarter turns within float rounding of the exact result.
    const double rad = double(angles) * 3.14159265358979323846 / 180.0;
    const double c = std::cos(rad), s = std::sin(rad);
    const double dx = double(point.x) - pivot.x, dy = double(point.y) - pivot.y;
    return {float(dx * c - dy * s + pivot.x), float(dx * s + dy * c + pivot.y), point.z};
}

engine::Color AUtils::SetColorAlpha(engine::Color origin, float alpha) {
    origin.a = alpha;
    return origin;
}

}  // namespace Core
