// One stored rope: its path from the lifting engine over wheels to the free end.
#pragma once
#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "game/core/s_guid.hpp"
#include "game/grid/contact_side_type.hpp"

namespace Storage {

struct DadRope {
    // The rope kind's number (10 and up); the rope catalogue names the kinds.
    int RopeType = 0;
    // Cells the rope passes, from its start to the free end.
    std::vector<engine::Vec2Int> CellPoints;
    // Per cell point, the side of the cell the rope touches.
    std::vector<Grid::ContactSideType> ContactSideTypes;
    // Per cell point, the Id text of the part there; empty for the free end.
    std::vector<std::string> PointItems;
    // The lifting engine the rope starts from.
    Core::SGuid AttachToId;
};

}  // namespace Storage
