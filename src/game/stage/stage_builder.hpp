// Makes a stage's objects in the scene from its layout: one object per ground (its tiles drawn with their
// pictures, full tiles merged into static boxes and shaped tiles given their polygons, all on the "Ground"
// physics layer), the scenery behind it and the player start the crane is built at.
#pragma once
#include <string_view>
#include <vector>

#include "game/stage/i_stage_start.hpp"
#include "game/stage/stage_layout.hpp"

namespace engine {
class Entity;
class Scene;
}  // namespace engine

namespace Ground {
class CraneLink;
class GroundView;
}  // namespace Ground

namespace Stage {

using Ground::GroundView;
class StageBackgroundView;

// The stage's player start; a checkpoint resume moves it before the crane is built.
class StagePlayerStart : public IStageStart {
public:
    explicit StagePlayerStart(engine::Vec2 start) : _start(start) {}
    engine::Vec2 PlayerStart() const override { return _start; }
    void MoveTo(engine::Vec2 start) { _start = start; }

private:
    engine::Vec2 _start;
};

struct BuiltStage {
    engine::Entity* Root = nullptr;
    std::vector<GroundView*> Grounds;  // in the map's layer order
    StageBackgroundView* Background = nullptr;  // none for `_bgType` Undefined
    // The ground built from the tile layer of that name (its object bears the name), or nullptr.
    GroundView* FindGround(std::string_view layerName) const;
};

class StageBuilder {
public:
    // The grounds learn of the crane through `crane` (passable grounds, wheel sprays); none: they never meet one.
    explicit StageBuilder(engine::Scene& scene, Ground::CraneLink* crane = nullptr) : _scene(scene), _crane(crane) {}
    BuiltStage Build(const StageLayout& layout);

private:
    engine::Scene& _scene;
    Ground::CraneLink* _crane;
};

}  // namespace Stage
