/*
 * Turns a rope break into a short-lived spark entity and a one-shot sound. Sparks creates an
 * entity at the given point, gives it an emitter set up by WoodSparks from the force, and lets it
 * destroy itself when the emitter stops. Knock plays the clip handed to the constructor, which
 * LoadKnock can supply.
 */
#include "game/rope/rope_break_effects.hpp"

#include <cmath>
#include <system_error>

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/core/log.hpp"
#include "engine/render/particle_emitter.hpp"
#include "engine/scene/entity.hpp"
#include "engine/scene/scene.hpp"

namespace Rope {

RopeBreakEffects::RopeBreakEffects(engine::Scene& scene, engine::AudioSystem* audio,
                                   std::shared_ptr<engine::AudioClip> knock)
    : _scene(scene), _audio(audio), _knock(std::move(knock)) {}

engine::ParticleEmitterSettings RopeBreakEffects::WoodSparks(engine::Vec2 force) {
    engine::ParticleEmitterSettings s;
    const float strength = std::sqrt(force.x * force.x + force.y * force.y);
    s.Duration = 0.4f;
    s.Looping = false;
    s.PlayOnStart = true;
    s.StartLifetime = {0.25f, 0.6f};
    // A throw of 100 sends the sparks off at 2–6 units a second.
    const float speed = std::clamp(strength / 25.f, 0.5f, 8.f);
    // The clamp above keeps weak and violent throws visible: a force of 0 gives speeds of 0.25 to
    // 0.75, and any force of 200 or more gives 4 to 12.
    s.StartSpeed = {speed * 0.5f, speed * 1.5f};
    s.StartSize = {0.06f, 0.14f};
    s.StartColor = {1.0f, 0.85f, 0.55f, 1};
    s.GravityModifier = 0.8f;
    s.ColorOverLifetime = engine::Gradient(
        {{{1, 1, 1, 1}, 0}, {{0.85f, 0.55f, 0.3f, 1}, 0.6f}, {{0.5f, 0.35f, 0.2f, 1}, 1}}, {{1, 0}, {1, 0.6f}, {0, 1}});
    s.SizeOverLifetime = engine::Curve::Linear(1, 0.3f);
    // With no steady rate, the sparks come from the burst alone.
    s.RateOverTime = 0;
    s.Bursts = {{0, 18}};
    // Too short a force has no usable direction and dividing by its length could divide by zero,
    // so the sparks then point up and spread by 180 instead of 40.
    s.Direction = strength > 1e-5f ? engine::Vec2{force.x / strength, force.y / strength} : engine::Vec2{0, 1};
    s.SpreadAngle = strength > 1e-5f ? 40.f : 180.f;
    s.MaxParticles = 40;
    s.Space = engine::SimulationSpace::World;
    return s;
}

void RopeBreakEffects::Sparks(engine::Vec2 at, engine::Vec2 force) {
    if (!std::isfinite(at.x) || !std::isfinite(at.y)) return;
    engine::Entity& object = _scene.CreateEntity("WoodSparks");
    object.GetTransform().SetPosition({at.x, at.y, 0});
    auto& emitter = object.AddComponent<engine::ParticleEmitter>(WoodSparks(force));
    emitter.SetSortingOrder(kSortingOrder);
    // The callback outlives this call, so it captures a plain pointer to the entity by value.
    engine::Entity* o = &object;
    emitter.OnStopped.SubscribeForever([o] { o->Destroy(); });
}

void RopeBreakEffects::Knock(engine::Vec2 at) {
    if (_audio && _knock) _audio->PlayOneShotAt(_knock, at);
}

std::shared_ptr<engine::AudioClip> RopeBreakEffects::LoadKnock(const std::filesystem::path& assetsDir) {
    std::error_code ec;
    const std::filesystem::path file = assetsDir / kSound;
    // The error code overload keeps a failed lookup from throwing; it counts as a missing file and
    // leads to the silent clip, as a failed load does after its warning.
    if (!assetsDir.empty() && std::filesystem::exists(file, ec)) {
        std::string error;
        if (auto clip = engine::AudioClip::Load(file, error)) return clip;
        engine::Log::Warning("{}", error);
    }
    // A tenth of a second of silence keeps every caller's path the same until the sound is made.
    return engine::AudioClip::FromSamples(std::vector<int16_t>(4410, 0), 1, 44100, "WoodHit_1");
}

}  // namespace Rope
