// What a hook is made from; the rope that ends in it fills it in.
#pragma once
#include "game/app/scene_type.hpp"
#include "game/rope/rope_type.hpp"

namespace engine {
class RigidBody;
}
namespace Rope {
class IRopeLiftModel;
class RopeController;
}  // namespace Rope

namespace Hook {

struct HookSettings {
    // The rope's last bone; the hook hangs from it.
    engine::RigidBody* AttachTo = nullptr;
    // The engine the rope belongs to; may be null (a rope on no engine), not owned.
    Rope::IRopeLiftModel* CraneLiftModel = nullptr;
    // Only hooks made for a stage pick cargo up.
    App::SceneType StageType = App::SceneType::Manufacture;
    // A piece of a broken rope carries its hook but never picks anything up.
    bool CreateBroken = false;
    Rope::RopeType RopeType = Rope::RopeType::Undefined;
    Rope::RopeController* ParentRope = nullptr;
};

}  // namespace Hook
