/*
 * Sums the steps in double and narrows to float once, at the end.
 */
#include "game/rope/rope_price.hpp"

#include <cmath>

#include "game/config/config_model.hpp"

namespace Rope {

float GetPrice(const std::vector<engine::Vec2Int>& cellPoints, float initPrice) {
    double length = 0;
    for (size_t i = 1; i < cellPoints.size(); ++i) {
        const double dx = cellPoints[i].x - cellPoints[i - 1].x, dy = cellPoints[i].y - cellPoints[i - 1].y;
        // Cells (0, 0), (3, 4), (3, 6) give 5 + 2 = 7.
        length += std::sqrt(dx * dx + dy * dy);
    }
    return float(length * Config::ConfigModel::Grid::CellSize * initPrice);
}

}  // namespace Rope
