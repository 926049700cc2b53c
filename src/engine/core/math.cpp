/*
 * Formats the value types as text with fixed decimals, two for float vectors and three for
 * colours: Vec2(1, 0.5) gives "(1.00, 0.50)".
 */
#include "engine/core/math.hpp"

#include <fmt/format.h>

namespace engine {

std::string Vec2::ToString() const { return fmt::format("({:.2f}, {:.2f})", x, y); }
std::string Vec3::ToString() const { return fmt::format("({:.2f}, {:.2f}, {:.2f})", x, y, z); }
std::string Vec2Int::ToString() const { return fmt::format("({}, {})", x, y); }
std::string Color::ToString() const { return fmt::format("RGBA({:.3f}, {:.3f}, {:.3f}, {:.3f})", r, g, b, a); }

}  // namespace engine
