// The world inside a running (headless) application: stepped once per fixed step, and the debug overlay's key.
#include <gtest/gtest.h>

#include "engine/app/application.hpp"
#include "engine/core/clock.hpp"
#include "engine/di/container.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/physics_debug_overlay.hpp"
#include "engine/scene/scene_manager.hpp"
#include "physics_fixture.hpp"

namespace physics_test {

// The ball's height is compared with the fall formula for the steps that really ran, because sixty
// frames need not mean sixty fixed steps.
TEST(PhysicsInApplication, StepsOnEveryFixedStepAndStopsWhenPaused) {
    AppOptions options;
    options.Headless = true;
    options.Width = 320;
    options.Height = 240;
    options.Mute = true;
    Application app(options);
    std::string error;
    ASSERT_TRUE(app.Init(error)) << error;
    Container project;
    SceneManager scenes(project);
    Entity* ball = nullptr;
    int fixedTicks = 0;
    // Counts the fixed steps as the application raises them; the expected fall below is worked out
    // from this count and not from the frame count.
    Subscription counting = app.OnFixedStep.Subscribe([&](float) { ++fixedTicks; });
    scenes.Register("physics", [&](Scene& scene, Container&) {
        Entity& e = scene.CreateEntity("ball");
        e.GetTransform().SetPosition({0, 10, 0});
        e.AddComponent<RigidBody>();
        e.AddComponent<CircleCollider>(0.2f);
        e.AddComponent<PhysicsDebugOverlay>().SetVisible(true);  // drawn over every frame, headless too
        ball = &e;
    });
    scenes.LoadNow("physics");
    for (int i = 0; i < 60; ++i) app.Frame(scenes);
    ASSERT_NE(ball, nullptr);
    // Fall for as many fixed steps as the application ran.
    float t = 0.02f * float(fixedTicks);
    // Without this check the next one could pass on nothing: with zero steps t is 0 and the
    // expected height is 10, just where the ball started.
    EXPECT_GT(fixedTicks, 40);
    // With 50 steps, t is 1 s and the expected height is 10 - 4.905 = 5.095.
    EXPECT_NEAR(ball->GetTransform().Position().y, 10 - 0.5f * 9.81f * t * t, 0.1f);

    float before = ball->GetTransform().Position().y;
    // Time() is not tied to this test's objects, so the scale goes back to 1 below. The comparison
    // after the ten frames is exact: a paused world must not move the ball at all.
    Time().TimeScale = 0;
    for (int i = 0; i < 10; ++i) app.Frame(scenes);
    Time().TimeScale = 1;
    EXPECT_EQ(ball->GetTransform().Position().y, before);
    scenes.Unload();
}

class PhysicsOverlayKey : public PhysicsFixture {};

TEST_F(PhysicsOverlayKey, F1TogglesTheOverlay) {
    Entity& e = scene.CreateEntity("debug");
    auto& overlay = e.AddComponent<PhysicsDebugOverlay>();
    EXPECT_FALSE(overlay.Visible());
    Input& in = Input::Current();
    // A press flips the overlay and the release must leave it alone, so the states run true, true,
    // false, false.
    for (bool expected : {true, false}) {
        in.BeginFrame();
        in.KeyDown(Key::F1);
        scene.Tick(1.f / 60);
        EXPECT_EQ(overlay.Visible(), expected);
        in.BeginFrame();
        in.KeyUp(Key::F1);
        scene.Tick(1.f / 60);
        EXPECT_EQ(overlay.Visible(), expected);
    }
    in.BeginFrame();
}

}  // namespace physics_test
