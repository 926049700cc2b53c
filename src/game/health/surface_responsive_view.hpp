// Answers hard knocks with an effect chosen by the surface's material (metal sparks, wood splinters, paper
// scraps, crate fragments), at most twice a second, and only after the object's grace time.
#pragma once
#include "engine/core/clock.hpp"
#include "engine/core/math.hpp"
#include "engine/core/signal.hpp"
#include "game/core/physics_routing_views.hpp"
#include "game/health/surface_type.hpp"

namespace engine {
class Entity;
struct ParticleEmitterSettings;
}  // namespace engine

namespace Health {

class ASurfaceResponsiveView : public Core::ACollisionHurtable {
public:
    using ACollisionHurtable::ACollisionHurtable;

    // Raised after each reaction with the contact point and the relative velocity.
    engine::Signal<engine::Vec2, engine::Vec2> OnReaction;

protected:
    virtual float MinFreq() const = 0;
    virtual float ForceMinThresholdSqr() const = 0;
    virtual void Generate(engine::Vec2 point, engine::Vec2 force) = 0;

    void OnCollisionHurt(const engine::Collision& collision) override;

private:
    bool _generated = false;
    float _lastTimeGenerated = 0;
};

class SurfaceResponsiveView : public ASurfaceResponsiveView {
public:
    static constexpr float kMinFreq = 0.5f;
    static constexpr float kForceMinThresholdSqr = 6;
    // Impact speed at which the hit sound plays at full volume.
    static constexpr float kMaxVolumeMag = 5;

    explicit SurfaceResponsiveView(SurfaceType surface, const engine::Clock& clock = engine::Time())
        : ASurfaceResponsiveView(clock), _surface(surface) {}

    SurfaceType Surface() const { return _surface; }

    // The look of the effect a knock on `surface` throws off, scaled by the impact speed; false when the
    // surface makes none.
    static bool EffectOf(SurfaceType surface, float speed, engine::ParticleEmitterSettings& out);
    // Plays a one-shot effect object at `point` that removes itself when its last particle is gone; under
    // `follow` when given (sparks stay on the metal that throws them).
    static engine::Entity* SpawnEffect(engine::Entity& anchor, SurfaceType surface, engine::Vec2 point,
                                       engine::Vec2 force, bool follow);

protected:
    float MinFreq() const override { return kMinFreq; }
    float ForceMinThresholdSqr() const override { return kForceMinThresholdSqr; }
    void Generate(engine::Vec2 point, engine::Vec2 force) override;

private:
    SurfaceType _surface;
};

}  // namespace Health
