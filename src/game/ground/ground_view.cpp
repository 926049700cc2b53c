/*
 * Controls how a ground meets the crane and how its tile layer is tinted. The crane comes through
 * the link, either before OnStart or later, and Watch then follows its changes. _isTrigger drives
 * both halves: ApplyToCrane and ApplyToChild turn it into ignored collision pairs, BaseColor into
 * transparency. LateTick carries out postponed collision updates and runs the blink.
 */
#include "game/ground/ground_view.hpp"

#include <algorithm>
#include <cmath>

#include "engine/physics/collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/render/tile_layer.hpp"
#include "engine/scene/entity.hpp"
#include "game/config/config_model.hpp"
#include "game/crane/crane_controller.hpp"
#include "game/ground/crane_link.hpp"

namespace Ground {

namespace {
using Blink = Config::ConfigModel::Ground;
}

std::vector<engine::Collider*> GroundView::Colliders() const { return Owner().GetComponents<engine::Collider>(); }

bool GroundView::Owns(const engine::Collider& c) const { return &c.Owner() == &Owner(); }

void GroundView::OnStart() {
    if (!_link) return;
    // Covers a crane that was set before this ground started; the subscription below covers one
    // that comes later.
    if (_link->Crane()) Watch(*_link->Crane());
    _onCrane = _link->OnCrane.Subscribe([this](Crane::CraneController& crane) { Watch(crane); });
}

void GroundView::OnDestroy() {
    _onCrane.Reset();
    _onChildrenAdded.Reset();
    _onChildrenUpdate.Reset();
}

void GroundView::Watch(Crane::CraneController& crane) {
    if (_crane == &crane) return;
    _crane = &crane;
    _onChildrenAdded = crane.OnChildrenAdded.Subscribe(
        [this](engine::Entity& child, bool added) { ApplyToChild(child, added); });
    // A rope reset or a broken part changes the crane's colliders: set them again once the frame's changes are in.
    _onChildrenUpdate = crane.OnChildrenUpdate.Subscribe([this] { _reapply = true; });
    ApplyToCrane();
}

void GroundView::SetIsTrigger(bool isTrigger) {
    if (isTrigger == _isTrigger) return;
    _isTrigger = isTrigger;
    // Listeners are called with _isTrigger already changed, but before the crane's collision pairs
    // and the tint follow.
    OnSetIsTrigger.Invoke(isTrigger);
    ApplyToCrane();
    if (!_blinking) _tilemap.SetColor(BaseColor());
}

void GroundView::ApplyToCrane() {
    // Cleared even when there is no crane or world, so LateTick doesn't try again every frame;
    // Watch applies the state when a crane arrives.
    _reapply = false;
    if (!_crane) return;
    auto* world = engine::PhysicsWorld::Find(Owner().GetScene());
    if (!world) return;
    const std::vector<engine::Collider*> mine = Colliders();
    _crane->GoColliders([&](engine::Collider& c) {
        // _isTrigger is itself the ignore flag, so the same loop sets the pairs and lifts them
        // again when the ground turns solid.
        for (engine::Collider* g : mine) world->IgnoreCollision(c, *g, _isTrigger);
    });
}

void GroundView::ApplyToChild(engine::Entity& child, bool added) {
    auto* world = engine::PhysicsWorld::Find(Owner().GetScene());
    if (!world) return;
    // Carried cargo passes with the crane; dropped cargo lands on this ground again.
    const bool ignore = added && _isTrigger;
    const std::vector<engine::Collider*> mine = Colliders();
    // Each collider under the child is paired with each of the ground's: 2 against 3 makes 6
    // pairs.
    for (engine::Collider* c : child.GetComponentsInChildren<engine::Collider>(true))
        for (engine::Collider* g : mine) world->IgnoreCollision(*c, *g, ignore);
}

engine::Color GroundView::BaseColor() const {
    return _isTrigger ? engine::Color{1, 1, 1, kPassableAlpha} : engine::Color{1, 1, 1, 1};
}

void GroundView::SetSelected(bool isSelected, bool isError) {
    if (!isSelected) {
        _blinking = false;
        _tilemap.SetColor(BaseColor());
        return;
    }
    _blinking = true;
    _blinkOnce = isError;
    _blinkColor = isError ? Blink::BlinkErrorColor : Blink::BlinkColor;
    _blinkTime = 0;
}

void GroundView::LateTick(float dt) {
    // Comes before the blink check, since a ground that isn't blinking needs its collision pairs
    // renewed too.
    if (_reapply) ApplyToCrane();
    if (!_blinking) return;
    // Out to the blink colour over BlinkTime, back over BlinkTime.
    _blinkTime += dt;
    const float period = 2 * Blink::BlinkTime;
    // Tested on the full elapsed time, because the fmod below would wrap past the end and start a
    // second blink.
    if (_blinkOnce && _blinkTime >= period) {
        SetSelected(false);
        return;
    }
    const float t = std::fmod(_blinkTime, period) / Blink::BlinkTime;
    const engine::Color base = BaseColor();
    // The weight rises to 1 and falls back: t = 0.5 and t = 1.5 both lie halfway to the blink
    // colour.
    engine::Color c = engine::Color::Lerp(base, _blinkColor, t <= 1 ? t : 2 - t);
    // Alpha stays that of the base colour, so a passable ground remains see-through while it
    // blinks.
    c.a = base.a;
    _tilemap.SetColor(c);
}

}  // namespace Ground
