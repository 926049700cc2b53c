// Everything one rope is built from. The garage fills the path and the start; the stage and breaking fill the
// rest as they come.
#pragma once
#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "game/app/scene_type.hpp"
#include "game/core/s_guid.hpp"
#include "game/grid/contact_side_type.hpp"
#include "game/rope/rope_type.hpp"

namespace engine {
class RigidBody;
}

namespace Rope {

class IRopeLiftModel;

struct RopeSettings {
    ::Rope::RopeType RopeType = ::Rope::RopeType::Undefined;
    // The path: first point on the engine, last the free end.
    std::vector<engine::Vec2Int> CellPoints;
    // Per path point, the cell edge the rope passes through (its centre).
    std::vector<Grid::ContactSideType> ContactSideTypes;
    // Per path point, the Id text of its part; empty for the free end.
    std::vector<std::string> PointItemsIds;
    // The body the first bone hangs from (the start part's catch body); not owned.
    engine::RigidBody* AttachTo = nullptr;
    Core::SGuid AttachToId;
    App::SceneType SceneType = App::SceneType::Manufacture;
    bool CreateHook = true;
    // Without a hook: the body the last bone is hinged to, at this anchor of it.
    engine::RigidBody* FinalAttachTo = nullptr;
    engine::Vec2 FinalAttachToAnchor;
    // Replaces the path from CellPoints when not empty (world points).
    std::vector<engine::Vec3> Path;
    // Anchor on AttachTo when it has no circle collider.
    engine::Vec2 AttachToAnchor;
    // Wanted bone spacing; 0 or less: the kind's, else the game's default.
    float SegmentLen = 0;
    // Explicit bone positions (pieces of a broken rope).
    std::vector<engine::Vec3> BonePositions;
    bool CreateBroken = false;
    bool IsMinified = false;
    // Above 0 and no Path: a straight drop of this length below AttachTo.
    float SimpleDownLen = 0;
    // Stage: the engine that winds this rope (it drops its cargo when the rope breaks); not owned, may be null.
    IRopeLiftModel* CraneLiftModel = nullptr;
};

}  // namespace Rope
