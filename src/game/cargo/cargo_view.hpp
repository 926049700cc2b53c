// The look and body of a piece of cargo: follows its size factor (scale and mass relative to how it was made)
// and, when it dies of its knocks, breaks its sprites into fragments and pushes them apart. On any death the
// object goes.
#pragma once
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/rng.hpp"
#include "engine/core/signal.hpp"
#include "game/cargo/cargo_controller.hpp"
#include "game/core/death_view.hpp"

namespace engine {
class RigidBody;
class SpriteRenderer;
}  // namespace engine

namespace Cargo {

class CargoView : public Core::AView<CargoController> {
public:
    CargoView(CargoController& controller, engine::Rng& rng);

    engine::SpriteRenderer* MainSprite() const;
    // Fragments made when it broke (their bodies; they go on their own later).
    const std::vector<engine::RigidBody*>& Fragments() const { return _fragments; }
    bool IsDead() const { return _isDead; }

    void OnAwake() override;
    void OnDestroy() override;

private:
    void ApplySize(float size);
    void Die(Core::DeathReason reason);
    void Shatter();

    engine::Rng& _rng;
    engine::Vec3 _initScale{1, 1, 1};
    float _initMass = 1;
    bool _isDead = false;
    std::vector<engine::RigidBody*> _fragments;
    engine::Subscription _onSize, _onDie;
};

}  // namespace Cargo
