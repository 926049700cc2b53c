// Splits a simple polygon (either winding, concave or not) into convex pieces of at most `maxVertices` points,
// counter-clockwise: ear-clipping into triangles, then merging neighbours while the result stays convex.
#pragma once
#include <vector>

#include "engine/core/math.hpp"

namespace engine {

struct ConvexDecomposition {
    // Empty when the outline has no area. Self-intersecting outlines give the pieces that could be cut.
    static std::vector<std::vector<Vec2>> Split(const std::vector<Vec2>& outline, int maxVertices = 8);
    // Signed area: positive when counter-clockwise.
    static float SignedArea(const std::vector<Vec2>& points);
    static bool IsConvex(const std::vector<Vec2>& ccwPoints);
};

}  // namespace engine
