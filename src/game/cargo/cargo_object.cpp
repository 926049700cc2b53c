/*
 * Ties the parts of one piece together and answers geometric questions about it. The controller is
 * initialized when the object awakes and told of a silent death when the object is destroyed.
 * View, body and colliders are looked up on the owner at each call rather than stored, so a null
 * result has to be expected.
 */
#include "game/cargo/cargo_object.hpp"

#include <algorithm>

#include "engine/physics/box_collider.hpp"
#include "engine/physics/polygon_collider.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/scene/entity.hpp"
#include "game/cargo/cargo_view.hpp"

namespace Cargo {

// CargoModel keeps references to _origin and _health, so both must stay declared before it, and a
// CargoObject must stay where it was built.
CargoObject::CargoObject(engine::Entity& root, CargoTemplate origin, CargoController::Options options)
    : _origin(std::move(origin)),
      _health(_origin.Hp, _controller),
      _model(_origin, _health),
      _controller(_model, root, options) {}

CargoObject* CargoObject::Of(engine::Entity& e) { return e.GetComponentInParent<CargoObject>(); }

void CargoObject::OnAwake() { _controller.Initialize(); }

void CargoObject::OnDestroy() {
    // Leaving the scene some other way than by dying (the scene unloads, the stage clears it) still ends the
    // piece, so whoever holds it is told once.
    _controller.Die(Core::DeathReason::Silent);
}

CargoView* CargoObject::View() const { return Owner().GetComponent<CargoView>(); }

engine::RigidBody* CargoObject::Body() const { return Owner().GetComponent<engine::RigidBody>(); }

engine::Collider* CargoObject::SlingCollider() const {
    // A trigger box does not end the search; a solid polygon on the same object is still found.
    if (auto* box = Owner().GetComponent<engine::BoxCollider>(); box && !box->IsTrigger()) return box;
    if (auto* poly = Owner().GetComponent<engine::PolygonCollider>(); poly && !poly->IsTrigger()) return poly;
    return nullptr;
}

void CargoObject::LiftingPoints(engine::Vec2& left, engine::Vec2& right) const {
    const engine::Transform& t = Owner().GetTransform();
    std::vector<engine::Vec2> points;
    if (auto* box = Owner().GetComponent<engine::BoxCollider>()) {
        const engine::Vec2 h = box->Size() * 0.5f, o = box->Offset();
        points = {o + engine::Vec2{-h.x, h.y}, o + engine::Vec2{h.x, h.y}, o + engine::Vec2{h.x, -h.y},
                  o + engine::Vec2{-h.x, -h.y}};
    } else if (auto* poly = Owner().GetComponent<engine::PolygonCollider>()) {
        for (engine::Vec2 p : poly->Points()) points.push_back(p + poly->Offset());
    }
    // Without two outline points both results are the object's position, so the caller still gets
    // usable coordinates.
    if (points.size() < 2) {
        left = right = t.Position().xy();
        return;
    }
    // The two points highest in the world as the piece lies now.
    std::vector<engine::Vec2> world;
    for (engine::Vec2 p : points) world.push_back(t.TransformPoint(p));
    std::sort(world.begin(), world.end(), [](engine::Vec2 a, engine::Vec2 b) { return a.y > b.y; });
    left = world[0];
    right = world[1];
    // Sorting by height leaves the horizontal order open: a level box has two equally high
    // corners, which may come in either order.
    if (left.x > right.x) std::swap(left, right);
}

}  // namespace Cargo
