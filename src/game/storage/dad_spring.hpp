// One stored spring: the two grid vertices it joins and the parts at those vertices.
#pragma once
#include <vector>

#include "engine/core/math.hpp"
#include "game/core/s_guid.hpp"

namespace Storage {

struct DadSpring {
    // The spring kind's number (10 and up); the spring catalogue names the kinds.
    int SpringType = 0;
    // Grid vertices, not cells: start, then end.
    std::vector<engine::Vec2Int> Corners;
    // The Id of the part at the start vertex, then at the end vertex.
    std::vector<Core::SGuid> ConnectDadItems;
};

}  // namespace Storage
