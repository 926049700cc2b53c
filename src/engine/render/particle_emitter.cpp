/*
 * Spawns particles, moves and ages them, and draws each as a screen-aligned square. Simulate first
 * advances and removes the living ones, then collects what bursts, the time rate and the distance
 * rate owe, and spawns through Emit and SpawnOne. FinishIfDone raises OnStopped once per run, when
 * emission has ended and no particle is left. Positions are stored in the space that
 * Settings.Space names at the spawn, and Simulate, WorldBounds and Draw read the same setting to
 * interpret them.
 */
#include "engine/render/particle_emitter.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/rng.hpp"
#include "engine/render/geometry_batch.hpp"
#include "engine/render/render_context.hpp"
#include "engine/render/texture_cache.hpp"
#include "engine/scene/entity.hpp"

namespace engine {

namespace {
// Kept between draws, so that drawing allocates nothing once its buffers have grown.
GeometryBatch& ScratchBatch() {
    static GeometryBatch batch;
    return batch;
}
}  // namespace

namespace {
constexpr int kMaxSpawnPerFrame = 10000;  // a wild rate or teleport cannot stall the frame

float Pick(FloatRange r) { return Rng::Global().Range(r.Min, r.Max); }
Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
bool Finite(float v) { return std::isfinite(v); }
}  // namespace

void ParticleEmitter::OnStart() {
    // PlaySelf and StopSelf set _explicit, so a Play or Stop made before the start wins over
    // PlayOnStart.
    if (!_explicit && Settings.PlayOnStart) PlaySelf();
}

void ParticleEmitter::Play(bool withChildren) {
    if (!withChildren) {
        PlaySelf();
        return;
    }
    for (auto* e : Owner().GetComponentsInChildren<ParticleEmitter>(true)) e->PlaySelf();
}

void ParticleEmitter::Stop(bool withChildren, bool clear) {
    if (!withChildren) {
        StopSelf(clear);
        return;
    }
    for (auto* e : Owner().GetComponentsInChildren<ParticleEmitter>(true)) e->StopSelf(clear);
}

void ParticleEmitter::Clear(bool withChildren) {
    auto clearOne = [](ParticleEmitter& e) {
        // Emission is not touched: a playing emitter goes on spawning, while a stopped one is now
        // done and raises OnStopped.
        e._particles.clear();
        e.FinishIfDone();
    };
    if (!withChildren)
        clearOne(*this);
    else
        for (auto* e : Owner().GetComponentsInChildren<ParticleEmitter>(true)) clearOne(*e);
}

void ParticleEmitter::PlaySelf() {
    _explicit = true;
    // Playing again while emitting changes nothing; the cycle, carries and fired bursts run on.
    if (_emitting) return;
    _emitting = true;
    _stoppedRaised = false;
    _cycleTime = 0;
    _timeCarry = 0;
    _distanceCarry = 0;
    _burstFired.assign(Settings.Bursts.size(), false);
    // The first Simulate then only notes the position, so a move made while stopped spawns
    // nothing.
    _hasLastPosition = false;
}

void ParticleEmitter::StopSelf(bool clear) {
    _explicit = true;
    _emitting = false;
    if (clear) _particles.clear();
    // Without clear the living particles play out, and a later Simulate raises the event after the
    // last one.
    FinishIfDone();
}

void ParticleEmitter::FinishIfDone() {
    if (!_emitting && _particles.empty() && !_stoppedRaised) {
        // Set before the call, so that a Stop or Clear made from within OnStopped does not raise
        // it again.
        _stoppedRaised = true;
        OnStopped();
    }
}

void ParticleEmitter::Emit(int count) {
    count = std::min(count, kMaxSpawnPerFrame);
    for (int i = 0; i < count; ++i) SpawnOne();
}

void ParticleEmitter::SpawnOne() {
    // At the limit new particles are silently skipped; older ones are not replaced.
    if (int(_particles.size()) >= std::max(0, Settings.MaxParticles)) return;
    const Transform& tr = GetTransform();
    Vec2 dir = Settings.Direction.Normalized();
    if (dir.SqrMagnitude() == 0) dir = {0, 1};
    // The angle goes to either side: 30 gives a fan of 60 degrees around the direction.
    float spread = Rng::Global().Range(-Settings.SpreadAngle, Settings.SpreadAngle) * kDeg2Rad;
    float cs = std::cos(spread), sn = std::sin(spread);
    dir = {dir.x * cs - dir.y * sn, dir.x * sn + dir.y * cs};
    Vec2 offset;
    if (Settings.ShapeRadius > 0) {
        // The square root spreads particles evenly over the disc. Without it they would crowd the
        // centre; with it a quarter of them fall within half the radius, which is a quarter of the
        // area.
        float a = Rng::Global().Range(0.f, 6.2831853f), r = Settings.ShapeRadius * std::sqrt(Rng::Global().Value01());
        offset = {std::cos(a) * r, std::sin(a) * r};
    }
    Particle p;
    float speed = Pick(Settings.StartSpeed);
    if (Settings.Space == SimulationSpace::World) {
        p.Position = tr.TransformPoint(offset);
        // Normalised again after the transform, so the emitter's scale does not change the speed.
        p.Velocity = tr.TransformDirection(dir).Normalized() * speed;
    } else {
        p.Position = offset;
        p.Velocity = dir * speed;
    }
    // Kept above zero because Draw divides the age by it.
    p.Lifetime = std::fmax(1e-3f, Pick(Settings.StartLifetime));
    p.Size = std::fmax(0.f, Pick(Settings.StartSize));
    p.Tint = Settings.StartColor;
    if (!Finite(p.Position.x) || !Finite(p.Position.y) || !Finite(p.Velocity.x) || !Finite(p.Velocity.y)) return;
    _particles.push_back(p);
}

void ParticleEmitter::Simulate(float dt) {
    if (!(dt > 0) || !Finite(dt)) return;
    // Age and move what is alive first, so particles born this frame start where the emitter is.
    Vec2 gravity = kGravity * Settings.GravityModifier;
    if (Settings.Space == SimulationSpace::Local) {
        // Gravity pulls down in the world; in local space that direction turns with the emitter.
        Affine2 inv = GetTransform().WorldMatrix().Inverse();
        gravity = inv.ApplyVector(gravity);
    }
    for (auto& p : _particles) {
        p.Age += dt;
        p.Velocity += gravity * dt;
        // The velocity is updated before the position uses it. VelocityOverLifetime adds to the
        // movement only and does not build up in p.Velocity.
        p.Position += (p.Velocity + Settings.VelocityOverLifetime) * dt;
    }
    // Done before spawning, so that expired particles free their places under MaxParticles.
    std::erase_if(_particles, [](const Particle& p) { return p.Age >= p.Lifetime; });

    if (_emitting) {
        float duration = std::fmax(1e-3f, Settings.Duration);
        float remaining = dt;
        // Bursts may have been added or removed since Play; flags are matched by index and new
        // ones start unfired.
        _burstFired.resize(Settings.Bursts.size(), false);
        // Splits the frame at cycle ends: with a duration of 1, a cycle time of 0.9 and a dt of
        // 0.3, it takes 0.1, starts over and takes 0.2. The guard bounds the work when a long
        // frame spans many tiny cycles; time left after 64 steps is dropped.
        for (int guard = 0; remaining > 0 && _emitting && guard < 64; ++guard) {
            float step = std::fmin(remaining, duration - _cycleTime);
            _cycleTime += step;
            remaining -= step;
            for (size_t i = 0; i < Settings.Bursts.size(); ++i)
                if (!_burstFired[i] && Settings.Bursts[i].Time <= _cycleTime) {
                    // Fires once per cycle; the loop restart below clears the flags.
                    _burstFired[i] = true;
                    Emit(Settings.Bursts[i].Count);
                }
            _timeCarry += std::fmax(0.f, Settings.RateOverTime) * step;
            // The small tolerance ends the cycle even when the added steps round to just under the
            // duration.
            if (_cycleTime >= duration - 1e-6f) {
                if (Settings.Looping) {
                    _cycleTime = 0;
                    std::fill(_burstFired.begin(), _burstFired.end(), false);
                } else {
                    // Particles owed up to this moment are still spawned below in the same call.
                    _emitting = false;
                }
            }
        }
        Vec2 pos = GetTransform().Position().xy();
        if (_hasLastPosition && Settings.RateOverDistance > 0)
            _distanceCarry += (pos - _lastPosition).Magnitude() * Settings.RateOverDistance;
        _lastPosition = pos;
        _hasLastPosition = true;
        // Whole particles are spawned and fractions carried over: a rate of 10 with a step of 0.25
        // owes 2.5, spawns 2 and keeps 0.5. The limit is applied while the sum is still a float,
        // so that a huge one cannot overflow the int; what exceeds it is dropped, not postponed.
        int due = int(std::fmin(float(kMaxSpawnPerFrame), std::floor(_timeCarry) + std::floor(_distanceCarry)));
        _timeCarry -= std::floor(_timeCarry);
        _distanceCarry -= std::floor(_distanceCarry);
        if (due > 0) Emit(due);
    }
    FinishIfDone();
}

bool ParticleEmitter::WorldBounds(WorldRect& out) const {
    if (_particles.empty()) return false;
    Affine2 m = Settings.Space == SimulationSpace::Local ? GetTransform().WorldMatrix() : Affine2{};
    Vec2 first = m.Apply(_particles[0].Position);
    out = {first, first};
    for (auto& p : _particles) {
        Vec2 w = m.Apply(p.Position);
        // Added after the transform, in world units: as in Draw, the emitter's scale moves local
        // particles apart but does not enlarge them.
        float h = p.Size * 0.5f;
        out.Min = {std::fmin(out.Min.x, w.x - h), std::fmin(out.Min.y, w.y - h)};
        out.Max = {std::fmax(out.Max.x, w.x + h), std::fmax(out.Max.y, w.y + h)};
    }
    return true;
}

void ParticleEmitter::Draw(RenderContext& ctx) {
    if (!ctx.Renderer || _particles.empty()) return;
    ScreenProjection proj = Camera2D::ProjectionFor(ctx);
    Affine2 m = Settings.Space == SimulationSpace::Local ? GetTransform().WorldMatrix() : Affine2{};
    SDL_Texture* handle = nullptr;
    if (!Settings.Texture.empty()) {
        Vec2Int source = TextureCache::ImageSize(Settings.Texture);
        // Sized for the largest starting particle: 50 pixels per unit, a size of 2 and an image
        // 100 pixels wide give 1. An image without a width falls back to 1.
        float pixelScale = source.x > 0 ? proj.PixelsPerUnit * Settings.StartSize.Max / float(source.x) : 1.f;
        handle = TextureCache::For(ctx.Renderer).Load(Settings.Texture, pixelScale)->Handle;
    }
    // Matches the corner order of q, which starts at the bottom left of the screen, where y grows
    // downwards; v is 1 there, so the image stands upright.
    static constexpr Vec2 kUv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    GeometryBatch& batch = ScratchBatch();
    batch.Clear();
    for (auto& p : _particles) {
        float life = Clamp01(p.Age / p.Lifetime);
        Color c = Multiply(p.Tint, Settings.ColorOverLifetime.Evaluate(life));
        float half = 0.5f * p.Size * std::fmax(0.f, Settings.SizeOverLifetime.Evaluate(life)) * proj.PixelsPerUnit;
        // Invisible particles add no vertices, and the negated tests drop NaN as well.
        if (!(c.a > 0) || !(half > 0)) continue;
        Vec2 s = proj.ToScreen(m.Apply(p.Position));
        Vec2 q[4] = {
            {s.x - half, s.y + half}, {s.x + half, s.y + half}, {s.x + half, s.y - half}, {s.x - half, s.y - half}};
        batch.AddQuad(q, kUv, c);
    }
    // Hands the squares to the frame's recorder or draws them at once; either way the shared batch
    // is left empty.
    batch.Draw(ctx, handle);
}

}  // namespace engine
