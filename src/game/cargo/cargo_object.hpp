// One piece of cargo as a whole, on its root object: the health, the model and the controller live as long as the
// object. What the hook and the stage reach a piece by: `Controller().OnDie` (a hook holding it lets go there),
// `Body()`, `SlingCollider()` (its box or polygon), `Controller().PickUp/Drop`.
#pragma once
#include "engine/scene/component.hpp"
#include "game/cargo/cargo_controller.hpp"
#include "game/cargo/cargo_model.hpp"
#include "game/cargo/cargo_template.hpp"
#include "game/health/helthable_model.hpp"

namespace engine {
class Collider;
class Entity;
class RigidBody;
}  // namespace engine

namespace Cargo {

class CargoView;

class CargoObject : public engine::Component {
public:
    CargoObject(engine::Entity& root, CargoTemplate origin, CargoController::Options options);

    // The piece an object (a collider's, say) belongs to, or null.
    static CargoObject* Of(engine::Entity& e);

    const CargoTemplate& Origin() const { return _origin; }
    Health::HelthableModel& Health() { return _health; }
    CargoModel& Model() { return _model; }
    CargoController& Controller() { return _controller; }
    const CargoController& Controller() const { return _controller; }
    CargoView* View() const;
    engine::RigidBody* Body() const;
    // The box or polygon collider the hook slings the piece by.
    engine::Collider* SlingCollider() const;
    // The lifting points for two slings, in world space: the top corners of the box, or the two topmost points
    // of the polygon, left one first.
    void LiftingPoints(engine::Vec2& left, engine::Vec2& right) const;

    void OnAwake() override;
    void OnDestroy() override;

private:
    CargoTemplate _origin;
    // The health reaches the controller only when it dies; the model and the controller are made after it.
    Health::HelthableModel _health;
    CargoModel _model;
    CargoController _controller;
};

}  // namespace Cargo
