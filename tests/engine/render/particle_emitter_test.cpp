/*
 * Steps particle emitters by hand and checks how many particles exist, where they are and what
 * colour they draw. Most tests fill a settings struct, build an emitter from it through Make, call
 * Play and advance it with Simulate or Run, without ticking the scene. Time therefore passes only
 * as the test asks, except in the play-on-start check, which needs a real scene tick. Random draws
 * come from one global generator, seeded again for each emitter that Make builds.
 */
#include "engine/render/particle_emitter.hpp"

#include "engine/core/rng.hpp"
#include "render_fixture.hpp"

namespace engine {
namespace {

class ParticleEmitterTest : public RenderFixture {
protected:
    // Takes the settings by value, so a test can go on changing its own copy for the next emitter.
    // PlayOnStart is forced off to leave the start to the test, and the fixed seed makes random
    // draws repeat.
    ParticleEmitter& Make(ParticleEmitterSettings s, Entity* parent = nullptr) {
        Rng::Global().Seed(7);
        s.PlayOnStart = false;
        Entity& e = parent ? parent->CreateChild("fx") : scene.CreateEntity("fx");
        return e.AddComponent<ParticleEmitter>(std::move(s));
    }
    static void Run(ParticleEmitter& e, float seconds, float dt = 0.02f) {
        // The 1e-4 slack absorbs rounding in the summed float time, which could otherwise add a
        // step: 1 second at 0.02 should be 50 steps.
        for (float t = 0; t < seconds - 1e-4f; t += dt) e.Simulate(dt);
    }
};

TEST_F(ParticleEmitterTest, EmitsOverTimeOverDistanceAndInBursts) {
    ParticleEmitterSettings s;
    // Lifetimes far longer than the test mean no particle dies, so the count equals the number
    // emitted.
    s.StartLifetime = {100, 100};
    s.RateOverTime = 10;
    auto& timed = Make(s);
    timed.Play();
    Run(timed, 1);
    EXPECT_NEAR(timed.ParticleCount(), 10, 1);

    s.RateOverTime = 0;
    s.RateOverDistance = 2;
    auto& trail = Make(s);
    trail.Play();
    // One step at the origin comes before the moves, so the ten moves of 0.5 units make exactly 5
    // units of travel.
    trail.Simulate(0.02f);
    for (int i = 1; i <= 10; ++i) {
        trail.GetTransform().SetLocalPosition({0.5f * float(i), 0, 0});
        trail.Simulate(0.02f);
    }
    EXPECT_EQ(trail.ParticleCount(), 10) << "5 units at 2 per unit";

    s.RateOverDistance = 0;
    s.Duration = 1;
    s.Bursts = {{0, 30}, {0.5f, 5}};
    auto& burst = Make(s);
    burst.Play();
    burst.Simulate(0.02f);
    EXPECT_EQ(burst.ParticleCount(), 30) << "the first burst comes on the first frame";
    // The total time is about 1.62 s with a loop of 1 s: bursts at 0, 0.5, 1 and 1.5 s give 30 + 5
    // + 30 + 5 = 70.
    Run(burst, 1.6f);
    EXPECT_EQ(burst.ParticleCount(), 70) << "looping repeats both bursts";

    // The burst asks for 30 particles, but the cap cuts it to 12.
    s.MaxParticles = 12;
    auto& capped = Make(s);
    capped.Play();
    capped.Simulate(0.02f);
    EXPECT_EQ(capped.ParticleCount(), 12);
}

TEST_F(ParticleEmitterTest, NonLoopingEmitterStopsOnceItsLastParticleDies) {
    ParticleEmitterSettings s;
    s.Looping = false;
    s.Duration = 0.5f;
    s.RateOverTime = 20;
    s.StartLifetime = {0.3f, 0.3f};
    auto& e = Make(s);
    int stopped = 0;
    auto sub = e.OnStopped.Subscribe([&] { ++stopped; });
    e.Play();
    // Emission ends at 0.5 s, and a particle born just before that lives until about 0.8 s. So 0.6
    // s falls between the two ends, and the next run to 1.0 s passes both.
    Run(e, 0.6f);
    EXPECT_FALSE(e.IsEmitting());
    EXPECT_TRUE(e.IsPlaying()) << "particles are still alive";
    EXPECT_EQ(stopped, 0);
    Run(e, 0.4f);
    EXPECT_FALSE(e.IsPlaying());
    EXPECT_EQ(e.ParticleCount(), 0);
    Run(e, 1);
    EXPECT_EQ(stopped, 1);

    // Play again, stop with clearing: the signal comes at once.
    e.Play();
    Run(e, 0.1f);
    // The first argument includes child emitters and the second removes live particles, so there
    // is nothing left to wait for before the signal.
    e.Stop(true, true);
    EXPECT_EQ(stopped, 2);
    EXPECT_EQ(e.ParticleCount(), 0);
}

TEST_F(ParticleEmitterTest, PlayAndStopReachEveryEmitterBelowTheObject) {
    ParticleEmitterSettings s;
    auto& parent = Make(s);
    auto& child = Make(s, &parent.Owner());
    parent.Play();
    EXPECT_TRUE(child.IsEmitting());
    parent.Stop();
    EXPECT_FALSE(child.IsEmitting());
    child.Play();
    // With false the stop stays on this emitter, and the child keeps emitting.
    parent.Stop(false);
    EXPECT_TRUE(child.IsEmitting());

    // Play on start unless told otherwise before the first frame.
    ParticleEmitterSettings autoPlay;
    auto& a = scene.CreateEntity("auto").AddComponent<ParticleEmitter>(autoPlay);
    auto& b = scene.CreateEntity("held").AddComponent<ParticleEmitter>(autoPlay);
    b.Stop();
    scene.Tick(0.02f);
    EXPECT_TRUE(a.IsEmitting());
    EXPECT_FALSE(b.IsEmitting());
}

TEST_F(ParticleEmitterTest, ParticlesFallAndDriftInTheWorld) {
    ParticleEmitterSettings s;
    s.RateOverTime = 0;
    s.StartSpeed = {2, 2};
    s.SpreadAngle = 0;
    s.Direction = {1, 0};
    s.GravityModifier = 1;
    s.VelocityOverLifetime = {0, 1};
    s.StartLifetime = {10, 10};
    auto& e = Make(s);
    e.GetTransform().SetLocalAngle(90);  // emits upwards now
    e.Play();
    e.Emit(1);
    // The move comes after Emit, so the particle was born at the origin and must not follow the
    // object to x = 5.
    e.GetTransform().SetLocalPosition({5, 0, 0});  // world-space particles stay behind
    Run(e, 1, 0.01f);
    ASSERT_EQ(e.ParticleCount(), 1);
    const auto& p = e.Particles()[0];
    EXPECT_NEAR(p.Velocity.x, 0, 1e-4);
    // Gravity changes the stored velocity, 2 - 9.81 = -7.81, while the velocity over lifetime
    // moves the particle without being added here.
    EXPECT_NEAR(p.Velocity.y, 2 - 9.81f, 1e-3);
    EXPECT_NEAR(p.Position.x, 0, 1e-4);
    // Start speed gives 2, drift 1 and gravity -4.905. Steps of 0.01 s can put the fall off by
    // about 9.81 * 0.01 / 2 = 0.05, hence the tolerance.
    EXPECT_NEAR(p.Position.y, 2 + 1 - 9.81f / 2, 0.06);
}

TEST_F(ParticleEmitterTest, DrawsLiveParticlesInTheirColourOverLife) {
    ParticleEmitterSettings s;
    s.RateOverTime = 0;
    s.StartSpeed = {0, 0};
    s.StartSize = {1, 1};
    s.StartLifetime = {2, 2};
    s.StartColor = {1, 1, 1, 1};
    s.ColorOverLifetime = Gradient::Between({1, 0, 0, 1}, {0, 0, 1, 1});
    auto& e = Make(s);
    e.GetTransform().SetLocalPosition({2, 2, 0});
    e.Play();
    e.Emit(1);
    e.Simulate(0.01f);
    Render();
    EXPECT_GT(At(2, 2).r, 240);
    EXPECT_EQ(At(3, 2), kBlack);
    // The age is now 1.91 of 2 seconds, about 95% of the way from red to blue, and the particle is
    // still alive.
    Run(e, 1.9f, 0.1f);
    Render();
    EXPECT_GT(At(2, 2).b, 220);
}

}  // namespace
}  // namespace engine
