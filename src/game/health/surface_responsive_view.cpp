/*
 * Filters knocks by time and strength and turns an accepted one into a short particle burst. The
 * base class's OnCollisionHurt does the filtering and calls Generate, which the concrete class
 * answers by spawning an effect entity. EffectOf fills in the emitter settings for the material,
 * and SpawnEffect aims and places the emitter. From then on the entity looks after itself: a
 * helper component destroys it when the emitter reports that it has stopped.
 */
#include "game/health/surface_responsive_view.hpp"

#include <algorithm>
#include <cmath>

#include "engine/render/gradient.hpp"
#include "engine/render/particle_emitter.hpp"
#include "engine/scene/entity.hpp"
#include "engine/scene/scene.hpp"

namespace Health {

namespace {

// Removes its one-shot effect object once the emitter has stopped and its last particle died.
class OneShotEffectView : public engine::Component {
public:
    void OnStart() override {
        auto* emitter = Owner().GetComponent<engine::ParticleEmitter>();
        // Without an emitter no stop signal could ever come, so the entity goes at once instead of
        // staying in the scene.
        if (!emitter) {
            Owner().Destroy();
            return;
        }
        _onStopped = emitter->OnStopped.Subscribe([this] { Owner().Destroy(); });
    }
    void OnDestroy() override { _onStopped.Reset(); }

private:
    engine::Subscription _onStopped;
};

constexpr int kEffectSortingOrder = 800;

}  // namespace

void ASurfaceResponsiveView::OnCollisionHurt(const engine::Collision& collision) {
    const float now = GetClock().Time;
    // The first knock passes whatever the clock says, because _generated is still false. Later the
    // interval must be exceeded, not just reached: with 0.5, a reaction at 10.0 still blocks a
    // knock at 10.5.
    if (_generated && now - _lastTimeGenerated <= MinFreq()) return;
    // Squares are compared to spare a root; a threshold of 6 means a speed of about 2.45. A weak
    // knock returns before the time is stored, so it does not hold back a hard one that follows.
    if (collision.RelativeVelocity.SqrMagnitude() < ForceMinThresholdSqr()) return;
    // A collision may carry no contact points; the object's own position then stands in.
    const engine::Vec2 point =
        collision.Contacts.empty() ? Owner().GetTransform().Position().xy() : collision.Contacts.front().Point;
    Generate(point, collision.RelativeVelocity);
    // Stored before OnReaction is raised, so a listener that causes another knock here finds the
    // interval already running.
    _generated = true;
    _lastTimeGenerated = now;
    OnReaction(point, collision.RelativeVelocity);
}

bool SurfaceResponsiveView::EffectOf(SurfaceType surface, float speed, engine::ParticleEmitterSettings& s) {
    s = {};
    s.Looping = false;
    s.Duration = 0.1f;
    s.RateOverTime = 0;
    s.SpreadAngle = 70;
    s.ShapeRadius = 0.05f;
    // Scales particle speed and count, held between 0.5 and 2. An impact at 7.5 gives 7.5 / 5 =
    // 1.5, so metal throws 15 sparks; below 2.5 the factor stays 0.5, and from 10 up it stays 2.
    const float k = std::clamp(speed / kMaxVolumeMag, 0.5f, 2.f);
    switch (surface) {
        case SurfaceType::Metall:
            // Short-lived bright sparks that fly fast and fall.
            s.StartColor = engine::Color::FromRgb8(255, 214, 92);
            s.StartLifetime = {0.15f, 0.35f};
            s.StartSpeed = {2.5f * k, 5.f * k};
            s.StartSize = {0.03f, 0.06f};
            s.GravityModifier = 0.6f;
            s.Bursts = {{0, int(10 * k)}};
            break;
        case SurfaceType::Wood:
            // Splinters: thin brown chips that tumble down.
            s.StartColor = engine::Color::FromRgb8(168, 112, 61);
            s.StartLifetime = {0.4f, 0.7f};
            s.StartSpeed = {1.2f * k, 2.5f * k};
            s.StartSize = {0.04f, 0.09f};
            s.GravityModifier = 1;
            // The cast drops the fraction: at k = 0.5 the 3.5 becomes 3 chips.
            s.Bursts = {{0, int(7 * k)}};
            break;
        case SurfaceType::Paper:
            // Scraps: light pieces that drift.
            s.StartColor = engine::Color::FromRgb8(236, 232, 218);
            s.StartLifetime = {0.6f, 1.f};
            s.StartSpeed = {0.6f * k, 1.5f * k};
            s.StartSize = {0.05f, 0.1f};
            s.GravityModifier = 0.15f;
            s.Bursts = {{0, int(6 * k)}};
            break;
        case SurfaceType::WoodBox:
            // Crate fragments: bigger chips of plank.
            s.StartColor = engine::Color::FromRgb8(200, 134, 58);
            s.StartLifetime = {0.5f, 0.8f};
            s.StartSpeed = {1.5f * k, 3.f * k};
            s.StartSize = {0.07f, 0.14f};
            s.GravityModifier = 1;
            s.Bursts = {{0, int(6 * k)}};
            break;
        case SurfaceType::Ground:
        case SurfaceType::Undefined:
            return false;
    }
    s.ColorOverLifetime = engine::Gradient::Between(engine::Color{1, 1, 1, 1}, engine::Color{1, 1, 1, 0});
    return true;
}

engine::Entity* SurfaceResponsiveView::SpawnEffect(engine::Entity& anchor, SurfaceType surface, engine::Vec2 point,
                                                   engine::Vec2 force, bool follow) {
    engine::ParticleEmitterSettings settings;
    if (!EffectOf(surface, force.Magnitude(), settings)) return nullptr;
    const engine::Vec2 dir = force.Normalized();
    // A zero force has no direction to aim along, so the burst then points up.
    settings.Direction = dir.SqrMagnitude() > 0 ? dir : engine::Vec2{0, 1};
    settings.Space = engine::SimulationSpace::World;
    engine::Entity& e = follow ? anchor.CreateChild("HitEffect") : anchor.GetScene().CreateEntity("HitEffect");
    e.GetTransform().SetPosition({point.x, point.y, 0});
    if (follow) e.GetTransform().SetAngle(0);
    auto& emitter = e.AddComponent<engine::ParticleEmitter>(std::move(settings));
    emitter.SetSortingOrder(kEffectSortingOrder);
    // Added after the emitter, because its OnStart looks the emitter up and destroys the entity
    // when there is none.
    e.AddComponent<OneShotEffectView>();
    return &e;
}

void SurfaceResponsiveView::Generate(engine::Vec2 point, engine::Vec2 force) {
    SpawnEffect(Owner(), _surface, point, force, _surface == SurfaceType::Metall);
}

}  // namespace Health
