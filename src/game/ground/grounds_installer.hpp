// Puts a stage's ground furniture in: the wheel sprays of its sand and dust grounds, its ground switches and its
// hills, and tells the grounds of the crane once the crane has been built.
#pragma once
#include <memory>
#include <vector>

#include "game/stage/stage_layout.hpp"

namespace engine {
class Container;
class Entity;
class Scene;
}  // namespace engine

namespace Stage {
struct BuiltStage;
}

namespace Ground {

class CraneLink;
class GroundSwitchController;
class GroundSprayView;
class HillView;

struct BuiltGrounds {
    std::vector<GroundSprayView*> Sprays;
    std::vector<GroundSwitchController*> Switches;
    std::vector<HillView*> Hills;
};

// The physics layer of the switches' and hills' trigger areas.
inline constexpr const char* kTriggerLayer = "GroundTrigger";

struct GroundsInstaller {
    // Objects go under `built.Root`; the switches report refusals to the scene's GlobalErrorsModel when it has
    // one. A switch or hill naming a ground the stage lacks is logged and left out.
    static BuiltGrounds Build(engine::Scene& scene, engine::Container& c, const Stage::StageLayout& layout,
                              const Stage::BuiltStage& built, CraneLink& crane);
    // Binds `crane` and hands it the scene's crane (a Crane::ICraneSource) when that is built.
    static void Install(engine::Container& c, std::shared_ptr<CraneLink> crane);
};

}  // namespace Ground
