// What a rope costs: its path length in cells times the kind's price per unit.
#pragma once
#include <vector>

#include "engine/core/math.hpp"

namespace Rope {

// Sum of the straight distances between consecutive cells, times the cell size, times `initPrice`. The free end
// counts as a point; one point or none costs 0.
float GetPrice(const std::vector<engine::Vec2Int>& cellPoints, float initPrice);

}  // namespace Rope
