/*
 * Emits ground-coloured particles under the crane's parts as they move along this ground.
 * Collision events maintain a count of touches per collider, and each fixed step goes through
 * those colliders, turns speed into a number of particles and emits them at the contact point. A
 * single emitter, made in OnAwake, serves all the parts: it is aimed and moved just before each
 * burst. Fractions of a particle are carried between steps, so slow rolling still gives an even
 * spray.
 */
#include "game/ground/ground_spray_view.hpp"

#include <algorithm>
#include <cmath>

#include "engine/physics/collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/render/gradient.hpp"
#include "engine/render/particle_emitter.hpp"
#include "engine/scene/entity.hpp"
#include "game/crane/crane_controller.hpp"
#include "game/ground/crane_link.hpp"

namespace Ground {

namespace {

engine::Color SprayColor(Stage::GroundType type) {
    return type == Stage::GroundType::Sand ? engine::Color::FromRgb8(226, 196, 128)
                                           : engine::Color::FromRgb8(200, 166, 114);
}

}  // namespace

void GroundSprayView::OnAwake() {
    engine::ParticleEmitterSettings s;
    s.Looping = true;
    s.PlayOnStart = false;
    s.RateOverTime = 0;  // emitted by hand where the wheels touch
    s.StartLifetime = {0.35f, 0.7f};
    s.StartSpeed = {1.5f, 3.0f};
    s.StartSize = {0.08f, 0.18f};
    s.StartColor = SprayColor(_type);
    s.GravityModifier = 0.6f;
    s.SpreadAngle = 30;
    s.MaxParticles = 400;
    // World space leaves particles already in flight where they are when the shared emitter jumps
    // to the next part.
    s.Space = engine::SimulationSpace::World;
    s.ColorOverLifetime = engine::Gradient::Between({1, 1, 1, 1}, {1, 1, 1, 0});
    engine::Entity& e = Owner().CreateChild("Spray");
    _emitter = &e.AddComponent<engine::ParticleEmitter>(std::move(s));
    _emitter->SetSortingOrder(150);  // over the crane's wheels
}

// A collider belongs to the crane when the crane's root is its own entity or one of its ancestors.
// Until a crane is linked, nothing counts as a part.
bool GroundSprayView::IsCranePart(const engine::Collider& c) const {
    Crane::CraneController* crane = _crane.Crane();
    if (!crane || c.IsTrigger()) return false;
    for (const engine::Entity* e = &c.Owner(); e; e = e->Parent())
        if (e == &crane->Root()) return true;
    return false;
}

// Counts rather than flags: a wheel crossing from one of this ground's colliders to the next may
// touch both, going 1, 2, 1, and must stay listed throughout.
void GroundSprayView::OnCollisionEnter(const engine::Collision& c) {
    if (c.Other && IsCranePart(*c.Other)) ++_touching[c.Other->ColliderId()];
}

void GroundSprayView::OnCollisionExit(const engine::Collision& c) {
    if (!c.Other) return;
    // Looked up by id without asking IsCranePart again, so an exit is still matched if the part
    // has since left the crane's hierarchy. Colliders that were never counted simply are not
    // found.
    const uint64_t id = c.Other->ColliderId();
    auto it = _touching.find(id);
    if (it == _touching.end()) return;
    if (--it->second <= 0) {
        _touching.erase(it);
        _owed.erase(id);
    }
}

void GroundSprayView::FixedTick(float dt) {
    auto* world = engine::PhysicsWorld::Find(Owner().GetScene());
    if (!_emitter || !world) return;
    for (auto it = _touching.begin(); it != _touching.end();) {
        engine::Collider* collider = world->FindCollider(it->first);
        if (!collider) {
            // The debt is erased first because the key is read through the iterator, which the
            // next line invalidates.
            _owed.erase(it->first);
            it = _touching.erase(it);
            continue;
        }
        // Advances before the body of the loop, so every continue below moves on to the next part.
        // The id is copied out for the same reason.
        const uint64_t id = (it++)->first;
        engine::RigidBody* body = collider->AttachedBody();
        if (!body) continue;
        const engine::Vec2 v = body->Velocity();
        const float speed = v.Magnitude();
        if (speed < kMinSpeed) continue;
        // Where the part rests on something below it.
        _contacts.clear();
        body->GetContacts(_contacts, 4);
        const engine::ContactInfo* under = nullptr;
        for (const engine::ContactInfo& ci : _contacts)
            if (ci.Normal.y < -0.5f) {
                under = &ci;
                break;
            }
        if (!under) continue;
        float& owed = _owed[id];
        // At speed 3 and a step of 0.02 s this adds 3 * 0.02 * 6 = 0.36. The third step reaches
        // 1.08, emits one particle and keeps 0.08.
        owed += speed * dt * kParticlesPerUnit;
        // What exceeds the cap stays owed and comes out in later steps.
        const int n = std::min(kMaxPerStep, int(owed));
        if (n <= 0) continue;
        owed -= float(n);
        // Thrown back from the way the part rolls, and up.
        const float back = v.x > 0 ? -1.f : 1.f;
        // Direction and position must be set before Emit, since the previous part left its own
        // values in the shared emitter.
        _emitter->Settings.Direction = engine::Vec2{back * 0.8f, 0.6f}.Normalized();
        _emitter->GetTransform().SetPosition({under->Point.x, under->Point.y, 0});
        _emitter->Emit(n);
    }
}

}  // namespace Ground
