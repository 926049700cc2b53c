// A simple particle emitter: emission over time and over distance moved, bursts, start speed, lifetime and size
// ranges, gravity, velocity and colour over life, looping, play and stop (of the emitters below an object too),
// and a stopped signal once emission has ended and the last particle has died.
#pragma once
#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/signal.hpp"
#include "engine/render/curve.hpp"
#include "engine/render/gradient.hpp"
#include "engine/render/renderer_2d.hpp"

namespace engine {

struct FloatRange {
    float Min = 0, Max = 0;
};

struct ParticleBurst {
    float Time = 0;  // seconds into each cycle
    int Count = 0;
};

enum class SimulationSpace { World, Local };

// Designer settings of an emitter; plain data, defaults in place.
struct ParticleEmitterSettings {
    float Duration = 5;  // seconds per cycle
    bool Looping = true;
    bool PlayOnStart = true;
    FloatRange StartLifetime{1, 1};
    FloatRange StartSpeed{5, 5};  // world units per second
    FloatRange StartSize{0.1f, 0.1f};
    Color StartColor{1, 1, 1, 1};
    float GravityModifier = 0;        // times Gravity
    Vec2 VelocityOverLifetime{0, 0};  // added to every particle's own velocity
    Gradient ColorOverLifetime;       // multiplied into the start colour
    Curve SizeOverLifetime = Curve::Constant(1);
    float RateOverTime = 10;     // particles per second
    float RateOverDistance = 0;  // particles per world unit the emitter moves
    std::vector<ParticleBurst> Bursts;
    Vec2 Direction{0, 1};    // local emission direction
    float SpreadAngle = 25;  // degrees either side of Direction
    float ShapeRadius = 0;   // particles start within this distance of the emitter
    int MaxParticles = 1000;
    SimulationSpace Space = SimulationSpace::World;
    std::string Texture;  // optional image; plain squares without one
};

class ParticleEmitter : public Renderer2D {
public:
    static constexpr Vec2 kGravity{0, -9.81f};

    struct Particle {
        Vec2 Position;  // world, or local to the emitter in local space
        Vec2 Velocity;
        float Age = 0, Lifetime = 1, Size = 0.1f;
        Color Tint;
    };

    ParticleEmitter() = default;
    explicit ParticleEmitter(ParticleEmitterSettings s) : Settings(std::move(s)) {}

    ParticleEmitterSettings Settings;

    // Starts (or resumes) emitting; with children, every emitter below this object as well.
    void Play(bool withChildren = true);
    // Stops emitting; live particles finish their lives unless `clear`.
    void Stop(bool withChildren = true, bool clear = false);
    void Clear(bool withChildren = true);
    // Emits `count` particles at once.
    void Emit(int count);
    // Emitting, or particles still alive.
    bool IsPlaying() const { return _emitting || !_particles.empty(); }
    bool IsEmitting() const { return _emitting; }
    int ParticleCount() const { return int(_particles.size()); }
    const std::vector<Particle>& Particles() const { return _particles; }
    // Raised once the emitter has stopped emitting and the last particle died.
    Signal<> OnStopped;

    // Advances the simulation; the scene calls it every frame with the scaled frame time.
    void Simulate(float dt);

    void OnStart() override;
    void Tick(float dt) override { Simulate(dt); }
    void Draw(RenderContext& ctx) override;
    bool WorldBounds(WorldRect& out) const override;

private:
    void PlaySelf();
    void StopSelf(bool clear);
    void SpawnOne();
    void FinishIfDone();
    std::vector<Particle> _particles;
    bool _emitting = false;
    bool _explicit = false;  // Play or Stop was called before the first frame
    bool _stoppedRaised = true;
    float _cycleTime = 0;
    float _timeCarry = 0, _distanceCarry = 0;
    std::vector<bool> _burstFired;  // per burst, this cycle
    bool _hasLastPosition = false;
    Vec2 _lastPosition;
};

}  // namespace engine
