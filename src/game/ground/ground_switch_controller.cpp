/*
 * Chooses which side's grounds are solid and which let the crane through. SwitchSide does the work
 * for both the start default and a tap: it first checks every ground that would turn solid against
 * the crane's bounds box, and only then changes state and raises OnSwitch. Trigger events from the
 * crane's layer track whether it stands at the post, which decides if the chosen ground is
 * highlighted. The selected side is shared by both paths, so arriving at the post highlights the
 * latest choice.
 */
#include "game/ground/ground_switch_controller.hpp"

#include <cmath>

#include "engine/physics/box_collider.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/scene/entity.hpp"
#include "engine/scene/transform.hpp"
#include "game/app/translation.hpp"
#include "game/config/tag_helper.hpp"
#include "game/crane/crane_controller.hpp"
#include "game/error/global_errors_model.hpp"
#include "game/ground/crane_link.hpp"
#include "game/ground/ground_view.hpp"

namespace Ground {

GroundSwitchController::GroundSwitchController(std::vector<GroundSwitchData> data, engine::PhysicsWorld& world,
                                               CraneLink& crane, Error::GlobalErrorsModel* errors)
    : _data(std::move(data)), _world(world), _crane(crane), _errors(errors) {}

void GroundSwitchController::Start() {
    for (const GroundSwitchData& d : _data)
        if (d.IsDefault) {
            SwitchSide(d.Side, false);
            // Later entries marked default are ignored; SwitchSide already handles all grounds of
            // the chosen side.
            return;
        }
}

// Any missing link, from crane to bounds to box, answers false, so a switch is not held up while
// there is no crane to protect.
bool GroundSwitchController::CraneIsInside(const GroundView& ground) const {
    Crane::CraneController* crane = _crane.Crane();
    Crane::CraneBoundsView* bounds = crane ? crane->Bounds() : nullptr;
    engine::BoxCollider* box = bounds ? bounds->Box() : nullptr;
    if (!box) return false;
    const engine::Transform& t = bounds->Owner().GetTransform();
    const engine::Vec2 scale = t.LossyScale();
    // A mirrored crane has a negative scale, and the overlap query needs positive lengths: a width
    // of 3 at scale -1 stays 3.
    const engine::Vec2 size{box->Size().x * std::abs(scale.x), box->Size().y * std::abs(scale.y)};
    const engine::Vec3 at = t.Position();
    const int layer = _world.Layers().IndexOf(Config::TagHelper::Ground);
    // An unknown layer gives a negative index, which must not reach the shift below, where it
    // would be undefined behaviour.
    if (layer < 0) return false;
    for (engine::Collider* c : _world.OverlapBox({at.x, at.y}, size, t.Angle(), 1u << layer, 64))
        if (ground.Owns(*c)) return true;
    return false;
}

bool GroundSwitchController::SwitchSide(Ground::SwitchSide side, bool withSelection) {
    for (const GroundSwitchData& d : _data) {
        // Only triggerable grounds on the requested side can turn from passable to solid, so the
        // others need no check. This loop finishes before anything is changed, which means a
        // refusal leaves the selected side and all colliders as they were.
        if (!d.IsTriggerable || d.Side != side || !d.Ground || !CraneIsInside(*d.Ground)) continue;
        if (_errors)
            _errors->Set(Error::ErrorType::Undefined, App::Translation::Exists(kRefusedKey)
                                                          ? App::Translation::__(kRefusedKey)
                                                          : kRefusedText);
        d.Ground->SetSelected(true, true);
        return false;
    }
    _selectedSide = side;
    for (const GroundSwitchData& d : _data) {
        if (!d.Ground) continue;
        // Without selection the highlights are left as they are, not switched off.
        if (withSelection) d.Ground->SetSelected(d.Side == side);
        if (d.IsTriggerable) d.Ground->SetIsTrigger(d.Side != side);
    }
    // Raised last, so listeners find SelectedSide and the grounds already updated. It is raised
    // even when the side was already selected.
    OnSwitch(side);
    return true;
}

// Decided by layer name alone, so whatever triggers the post must be on the Crane layer to be
// noticed.
bool GroundSwitchController::IsCraneBounds(const engine::Collider& c) const {
    return _world.Layers().NameOf(c.Layer()) == Config::TagHelper::Crane;
}

void GroundSwitchController::OnTriggerEnter(engine::Collider& other) {
    if (!IsCraneBounds(other) || _isOnSwitchArea) return;
    // The flag makes repeated enters harmless and is set before the signal, so a listener that
    // calls Toggle already gets the highlighted switch.
    _isOnSwitchArea = true;
    for (const GroundSwitchData& d : _data)
        if (d.Ground) d.Ground->SetSelected(d.Side == _selectedSide);
    OnInTriggerArea(true);
}

// The first matching exit ends the stay and clears the highlight on both sides, whichever is
// chosen; the choice itself is kept for the next visit.
void GroundSwitchController::OnTriggerExit(engine::Collider& other) {
    if (!IsCraneBounds(other) || !_isOnSwitchArea) return;
    _isOnSwitchArea = false;
    for (const GroundSwitchData& d : _data)
        if (d.Ground) d.Ground->SetSelected(false);
    OnInTriggerArea(false);
}

}  // namespace Ground
