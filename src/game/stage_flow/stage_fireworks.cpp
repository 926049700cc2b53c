/*
 * Builds a short fireworks show as one root entity with a child emitter per burst. Create places
 * the emitters relative to the view and staggers them by delay; a lifetime component on the root
 * then polls the emitters each tick and destroys the whole tree when none is playing.
 */
#include "game/stage_flow/stage_fireworks.hpp"

#include <array>

#include "engine/render/particle_emitter.hpp"
#include "engine/scene/entity.hpp"
#include "engine/scene/scene.hpp"

namespace StageFlow {

namespace {

// Removes the fireworks once every burst has burnt out.
class FireworksLifetime : public engine::Component {
public:
    // One emitter still playing keeps the root, and with it all the bursts, alive.
    void Tick(float) override {
        for (auto* e : Owner().GetComponentsInChildren<engine::ParticleEmitter>())
            if (e->IsPlaying()) return;
        Owner().Destroy();
    }
};

struct Burst {
    engine::Vec2 Offset;
    float Delay;
    engine::Color Color;
};

}  // namespace

engine::Entity& StageFireworks::Create(engine::Scene& scene, engine::Vec3 at, engine::Vec2 halfSize) {
    // Offsets are fractions of the half view, so they scale with it: with a half size of 8.9 by 5,
    // the first burst sits 6.052 left of the centre and 2.5 above it.
    static const std::array<Burst, kBursts> bursts{{
        {{-0.68f, 0.5f}, 0.0f, engine::Color::FromRgb8(247, 162, 36)},
        {{0.7f, 0.55f}, 0.35f, engine::Color::FromRgb8(18, 238, 238)},
        {{-0.58f, 0.05f}, 0.7f, engine::Color::FromRgb8(62, 207, 128)},
        {{0.6f, 0.1f}, 1.05f, engine::Color::FromRgb8(240, 86, 120)},
    }};
    engine::Entity& root = scene.CreateEntity("FinishStageFireworks");
    root.GetTransform().SetPosition({at.x, at.y, 0});
    for (const Burst& b : bursts) {
        engine::ParticleEmitterSettings s;
        // Longer than the latest delay, 1.05, so that burst still falls within the emitter's run.
        s.Duration = 1.5f;
        s.Looping = false;
        s.RateOverTime = 0;
        s.Bursts = {{b.Delay, kSparksPerBurst}};
        s.StartLifetime = {0.9f, 1.4f};
        // Sized with the view, so the bursts look the same at any zoom.
        const float h = halfSize.y > 0 ? halfSize.y : 5.f;
        // With h at 5, sparks start at speeds of 0.6 to 1.5 and sizes of 0.06 to 0.12. The
        // fallback height covers only these values; the positions below use halfSize as given.
        s.StartSpeed = {0.12f * h, 0.3f * h};
        s.StartSize = {0.012f * h, 0.024f * h};
        s.StartColor = b.Color;
        s.GravityModifier = 0.03f * h;
        s.SpreadAngle = 180;  // every way
        s.ColorOverLifetime = engine::Gradient::Between(engine::Color{1, 1, 1, 1}, engine::Color{1, 1, 1, 0});
        s.SizeOverLifetime = engine::Curve::Linear(1.f, 0.4f);
        // Room for exactly the one burst each emitter fires.
        s.MaxParticles = kSparksPerBurst;
        engine::Entity& e = root.CreateChild("Burst");
        e.GetTransform().SetPosition({at.x + b.Offset.x * halfSize.x, at.y + b.Offset.y * halfSize.y, 0});
        auto& emitter = e.AddComponent<engine::ParticleEmitter>(std::move(s));
        emitter.SetSortingOrder(1000);
    }
    root.AddComponent<FireworksLifetime>();
    return root;
}

}  // namespace StageFlow
