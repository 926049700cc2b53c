// Where the bones of a rope go: spaced evenly along its path, never further apart than wanted, corners cut
// from the bone that passed them.
#pragma once
#include <vector>

#include "engine/core/math.hpp"

namespace Rope {

struct BoneLayout {
    float SegmentLength = 0;
    std::vector<engine::Vec3> Positions;
};

// No bones for a path of fewer than two points or of no length. A path no longer than one wanted spacing still
// gets two bones, one at each end. `bonePositions`, when not empty, are used as they are.
BoneLayout PlanBones(const std::vector<engine::Vec3>& path, float wanted,
                     const std::vector<engine::Vec3>& bonePositions = {});

// Total length of the path's straight legs.
float PathLength(const std::vector<engine::Vec3>& path);

}  // namespace Rope
