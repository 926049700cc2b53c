/*
 * Turns the length of a collision's relative velocity into damage with one config factor and hands
 * it to the model's Hit.
 */
#include "game/health/helthable_view.hpp"

#include <cmath>

#include "game/config/config_model.hpp"

namespace Health {

float HelthableView::DamageOf(float relativeSpeed) {
    return std::abs(relativeSpeed) * Config::ConfigModel::Helthable::CollisionHitDecreaser;
}

void HelthableView::OnCollisionHurt(const engine::Collision& collision) {
    _model.Hit(DamageOf(collision.RelativeVelocity.Magnitude()));
}

}  // namespace Health
