// The ground switch: one of two grounds at the same place is chosen for the crane to drive on; the other, when it
// is marked triggerable, becomes passable for the crane. A tap on the post switches; while the crane stands at
// the post the chosen ground blinks. A switch that would make a ground solid around the crane is refused.
#pragma once
#include <string>
#include <vector>

#include "engine/core/signal.hpp"
#include "game/core/i_mouse_up_controller.hpp"
#include "game/core/i_trigger_controller.hpp"
#include "game/stage/stage_layout.hpp"

namespace engine {
class Collider;
class PhysicsWorld;
}  // namespace engine

namespace Error {
class GlobalErrorsModel;
}

namespace Ground {

class CraneLink;
class GroundView;

using SwitchSide = Stage::SwitchSide;

struct GroundSwitchData {
    SwitchSide Side = SwitchSide::Undefined;
    GroundView* Ground = nullptr;
    bool IsTriggerable = false;  // passable while the other side is chosen
    bool IsDefault = false;      // chosen at the start
};

class GroundSwitchController : public Core::ITriggerController, public Core::IMouseUpController {
public:
    inline static const std::string kRefusedText =
        "Move from trigger zone - so it can switch and don't destroy your Crane";
    inline static const std::string kRefusedKey = "MoveFromTriggerZone";  // in "MainLocalizationTable"

    // `errors` may be missing (a scene without the message channel): a refusal then only blinks.
    GroundSwitchController(std::vector<GroundSwitchData> data, engine::PhysicsWorld& world, CraneLink& crane,
                           Error::GlobalErrorsModel* errors);

    // The first entry marked default is chosen, without blinking; none marked: nothing is switched.
    void Start();
    // False when refused (the crane is inside the ground that would become solid).
    bool SwitchSide(Ground::SwitchSide side, bool withSelection);
    // A tap on the post: the other side, blinking only while the crane is at the post.
    void Toggle() {
        SwitchSide(_selectedSide == Ground::SwitchSide::Bottom ? Ground::SwitchSide::Top : Ground::SwitchSide::Bottom,
                   _isOnSwitchArea);
    }

    Ground::SwitchSide SelectedSide() const { return _selectedSide; }
    bool IsOnSwitchArea() const { return _isOnSwitchArea; }
    const std::vector<GroundSwitchData>& Data() const { return _data; }

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    void OnMouseUp(engine::Vec2, Core::MouseUpView*) override { Toggle(); }

    engine::Signal<Ground::SwitchSide> OnSwitch;
    engine::Signal<bool> OnInTriggerArea;

private:
    bool IsCraneBounds(const engine::Collider& c) const;
    bool CraneIsInside(const GroundView& ground) const;

    std::vector<GroundSwitchData> _data;
    engine::PhysicsWorld& _world;
    CraneLink& _crane;
    Error::GlobalErrorsModel* _errors;
    Ground::SwitchSide _selectedSide = Ground::SwitchSide::Undefined;
    bool _isOnSwitchArea = false;
};

}  // namespace Ground
