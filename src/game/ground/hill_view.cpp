/*
 * Moves a hill's ground in front of or behind the crane by changing the sorting order of the
 * ground's tile layer. The order depends on two things, whether the ground is passable and whether
 * the crane is inside, and is set again when either changes. Cargo entering or leaving is passed
 * on to its own controller.
 */
#include "game/ground/hill_view.hpp"

#include <string>

#include "engine/physics/collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/render/tile_layer.hpp"
#include "engine/scene/entity.hpp"
#include "game/cargo/cargo_object.hpp"
#include "game/config/tag_helper.hpp"
#include "game/ground/ground_view.hpp"

namespace Ground {

void HillView::OnAwake() {
    // Must be read before SetInFront overwrites it; this is the order the ground returns to behind
    // the crane.
    _ownOrder = _groundView.Tilemap().SortingOrder();
    SetInFront(true);
    _onSetIsTrigger = _groundView.OnSetIsTrigger.Subscribe([this](bool passable) {
        SetInFront(passable || !_isCraneInside);
    });
}

void HillView::OnDestroy() { _onSetIsTrigger.Reset(); }

void HillView::SetInFront(bool inFront) {
    _inFront = inFront;
    _groundView.Tilemap().SetSortingOrder(inFront ? kFrontOrder : _ownOrder);
}

bool HillView::IsOnLayer(const engine::Collider& c, const std::string& layer) const {
    auto* world = engine::PhysicsWorld::Find(Owner().GetScene());
    return world && world->Layers().NameOf(c.Layer()) == layer;
}

// Cargo that serves as ground is cargo too.
bool HillView::IsCargo(const engine::Collider& c) const {
    return IsOnLayer(c, Config::TagHelper::Cargo) || IsOnLayer(c, Config::TagHelper::CargoGround);
}

void HillView::OnTriggerEnter(engine::Collider& other) {
    if (IsOnLayer(other, Config::TagHelper::Crane)) {
        // An outline split into several pieces reports each of them.
        if (_craneOverlaps++ > 0) return;
        // On a passable ground the crane drives through, so the ground stays in front.
        if (!_groundView.IsTrigger()) SetInFront(false);
        _isCraneInside = true;
    } else if (IsCargo(other)) {
        if (auto* cargo = Cargo::CargoObject::Of(other.Owner())) cargo->Controller().InHill(Owner());
    }
}

void HillView::OnTriggerExit(engine::Collider& other) {
    if (IsOnLayer(other, Config::TagHelper::Crane)) {
        // Only the last exit counts: with two pieces entered the count goes 2, 1, 0 and the order
        // changes at 0. An exit without an enter is ignored, which keeps the count from going
        // negative.
        if (_craneOverlaps == 0 || --_craneOverlaps > 0) return;
        SetInFront(true);
        _isCraneInside = false;
    } else if (IsCargo(other)) {
        if (auto* cargo = Cargo::CargoObject::Of(other.Owner())) cargo->Controller().OutHill(Owner());
    }
}

}  // namespace Ground
