// Takes the object's knocks as damage: each collision after the grace time costs health in proportion to the
// speed of the impact.
#pragma once
#include "engine/core/clock.hpp"
#include "game/core/physics_routing_views.hpp"
#include "game/health/helthable_model.hpp"

namespace Health {

class HelthableView : public Core::ACollisionHurtable {
public:
    HelthableView(HelthableModel& model, const engine::Clock& clock = engine::Time())
        : ACollisionHurtable(clock), _model(model) {}

    // Damage of a knock at `relativeSpeed` units per second.
    static float DamageOf(float relativeSpeed);

    HelthableModel& Model() const { return _model; }

protected:
    void OnCollisionHurt(const engine::Collision& collision) override;

private:
    HelthableModel& _model;
};

}  // namespace Health
