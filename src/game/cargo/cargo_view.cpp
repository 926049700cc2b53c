#include "game/cargo/cargo_view.hpp"

#include "engine/core/log.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/entity.hpp"
#include "game/cargo/cargo_layers.hpp"
#include "game/cargo/cargo_shatter.hpp"
#include "game/config/config_model.hpp"

namespace Cargo {

CargoView::CargoView(CargoController& controller, engine::Rng& rng) : _rng(rng) {
    Construct(controller);
    _onDie = controller.OnDie.Subscribe([this](Core::DeathReason reason) { Die(reason); });
    _onSize = controller.Model().OnSizeChange.Subscribe([this](float size) { ApplySize(size); });
}

void CargoView::OnAwake() {
    _initScale = Owner().GetTransform().LocalScale();
    if (auto* body = Owner().GetComponent<engine::RigidBody>()) _initMass = body->Mass();
}

void CargoView::OnDestroy() {
    _onDie.Reset();
    _onSize.Reset();
}

engine::SpriteRenderer* CargoView::MainSprite() const {
    return Owner().GetComponentInChildren<engine::SpriteRenderer>();
}

void CargoView::ApplySize(float size) {
    Owner().GetTransform().SetLocalScale({_initScale.x * size, _initScale.y * size, _initScale.z});
    if (auto* body = Owner().GetComponent<engine::RigidBody>()) body->SetMass(_initMass * size);
}

void CargoView::Die(Core::DeathReason reason) {
    if (_isDead) return;
    _isDead = true;
    // Going with its scene or its parent: nothing to break and nothing left to take out of the world.
    if (Owner().IsDestroying()) return;
    if (reason == Core::DeathReason::Natural) {
        const engine::Vec3 at = Owner().GetTransform().Position();
        engine::Log::Info("Cargo {} broke at ({:.2f}, {:.2f})",
                          Controller() ? ToString(Controller()->Type()) : Owner().Name(), at.x, at.y);
        Shatter();
    }
    // Out of the world at once: the fragments take its place in this very step, and whatever was jointed to it
    // lets go now rather than at the end of the frame.
    Owner().SetActive(false);
    Owner().Destroy();
}

void CargoView::Shatter() {
    using Config::ConfigModel;
    auto* world = engine::PhysicsWorld::Find(Owner().GetScene());
    const int layer = world ? CargoLayers::Ensure(*world).Shatters : 0;
    auto* body = Owner().GetComponent<engine::RigidBody>();
    const float mass = body ? body->Mass() : 1.f;
    const int fragments = Controller()->Model().Origin().Fragments;
    const auto sprites = Owner().GetComponentsInChildren<engine::SpriteRenderer>();
    for (engine::SpriteRenderer* sprite : sprites) {
        ShatterSettings s;
        s.Fragments = fragments;
        s.Mass = mass / float(sprites.size());
        s.Velocity = body ? body->Velocity() : engine::Vec2{};
        s.AngularVelocity = body ? body->AngularVelocity() : 0.f;
        s.Layer = layer;
        s.DelayTime = ConfigModel::Cargo::ShattersDelayTime;
        s.FadeOutTime = ConfigModel::Cargo::ShattersFadeOutTime;
        auto made = ShatterSprite(*sprite, s, _rng);
        _fragments.insert(_fragments.end(), made.begin(), made.end());
    }
    // The push reaches the fragments only: a breaking crate scatters its own pieces, it does not shove the crane
    // or the cargo beside it.
    const auto& push = ConfigModel::Cargo::DieShattersInertion;
    PushBodies(_fragments, Owner().GetTransform().Position().xy(), push.Force, push.Radius, push.UpliftModifier);
}

}  // namespace Cargo
