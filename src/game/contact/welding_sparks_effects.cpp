/*
 * Makes a short spark burst as a child entity and returns a handle that owns its ending. The
 * entity and the handle meet only in a shared BurstState, whose pointer is cleared by whichever
 * comes first: the handle's Stop, the emitter's stop event or the entity's own destruction. The
 * paths that come later then find null and do nothing.
 */
#include "game/contact/welding_sparks_effects.hpp"

#include <cmath>

#include "engine/render/particle_emitter.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/entity.hpp"

namespace Contact {

namespace {

// What a burst and its handle share: the burst's object while it exists.
struct BurstState {
    engine::Entity* Object = nullptr;
};

// Forgets the object when it goes, whoever destroys it (the burst ending, the contact dying, the scene closing).
class BurstLink : public engine::Component {
public:
    explicit BurstLink(std::shared_ptr<BurstState> state) : _state(std::move(state)) {}
    void OnDestroy() override { _state->Object = nullptr; }

private:
    std::shared_ptr<BurstState> _state;
};

class SparksBurst : public IWeldingEffect {
public:
    explicit SparksBurst(std::shared_ptr<BurstState> state) : _state(std::move(state)) {}
    // Dropping the handle cuts the sparks off, so the caller must keep it for as long as the burst
    // should show.
    ~SparksBurst() override { Stop(); }
    void Stop() override {
        if (!_state->Object) return;
        engine::Entity* object = _state->Object;
        // Cleared before Destroy, so if that call leads back here or into the stop callback, null
        // is found and the object is not destroyed twice.
        _state->Object = nullptr;
        object->Destroy();
    }
    bool IsRunning() const override { return _state->Object != nullptr; }

private:
    std::shared_ptr<BurstState> _state;
};

}  // namespace

engine::ParticleEmitterSettings WeldingSparksEffects::Sparks(float length) {
    engine::ParticleEmitterSettings s;
    s.Duration = 0.35f;
    s.Looping = false;
    s.PlayOnStart = true;
    s.StartLifetime = {0.2f, 0.45f};
    s.StartSpeed = {2.0f, 6.0f};
    s.StartSize = {0.1f, 0.2f};
    s.StartColor = {1.0f, 0.93f, 0.62f, 1};
    s.GravityModifier = 0.6f;
    s.ColorOverLifetime = engine::Gradient(
        {{{1, 1, 1, 1}, 0}, {{1, 0.72f, 0.3f, 1}, 0.5f}, {{0.9f, 0.35f, 0.1f, 1}, 1}}, {{1, 0}, {1, 0.7f}, {0, 1}});
    s.SizeOverLifetime = engine::Curve::Linear(1, 0.3f);
    s.RateOverTime = 30;
    // A point weld asks for 24 sparks at once, an edge 2 long for 24 + 24 = 48; from a length of
    // about 4.7 the burst alone asks for more than MaxParticles.
    s.Bursts = {{0, 24 + int(std::lround(length * 12))}};
    s.Direction = {0, 1};
    s.SpreadAngle = 180;
    // The emitter sits at the edge's middle, so half the length reaches both ends; an edge whose
    // ends coincide gets the point radius.
    s.ShapeRadius = length > 0 ? length * 0.5f : 0.08f;
    s.MaxParticles = 80;
    s.Space = engine::SimulationSpace::World;
    return s;
}

std::unique_ptr<IWeldingEffect> WeldingSparksEffects::Weld(engine::Vec3 start, engine::Vec3 end,
                                                           ContactSurfaceType surface) {
    const bool edge = surface == ContactSurfaceType::Edge;
    const engine::Vec3 middle = edge ? (start + end) * 0.5f : start;
    const float length = edge ? std::hypot(end.x - start.x, end.y - start.y) : 0.0f;
    // Checked before any object is made, so a null result leaves nothing behind under the parent.
    if (!std::isfinite(middle.x) || !std::isfinite(middle.y) || !std::isfinite(length)) return nullptr;

    auto state = std::make_shared<BurstState>();
    engine::Entity& object = _parent.CreateChild("WeldingSparks");
    object.GetTransform().SetPosition(middle);
    object.AddComponent<BurstLink>(state);
    auto& emitter = object.AddComponent<engine::ParticleEmitter>(Sparks(length));
    emitter.SetSortingOrder(kSortingOrder);
    state->Object = &object;
    emitter.OnStopped.SubscribeForever([state] {
        if (engine::Entity* o = state->Object) {
            state->Object = nullptr;
            o->Destroy();
        }
    });
    return std::make_unique<SparksBurst>(state);
}

}  // namespace Contact
