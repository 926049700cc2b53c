/*
 * Drives small scene components by hand and checks when they raise events, ignore input or destroy
 * their own object. Each test builds its own engine::Scene, adds the component to a fresh entity,
 * then calls it directly or steps the scene with Tick. Destruction is queued, so the tests flush
 * the queue before they expect Roots to be empty. The collision test also writes the shared clock,
 * which it has to put back for later tests.
 */
#include <gtest/gtest.h>

#include "engine/scene/scene.hpp"
#include "game/core/a_death_controller.hpp"
#include "game/core/death_view.hpp"
#include "game/core/mouse_action_views.hpp"
#include "game/core/small_views.hpp"

namespace {

TEST(Dialog, ShowAndHideRaiseOnlyOnChangeUnlessForced) {
    engine::Scene scene("test");
    auto& dlg = scene.CreateEntity("dlg").AddComponent<Core::Dialog>();
    int shows = 0, hides = 0;
    auto s1 = dlg.OnShow.Subscribe([&] { ++shows; });
    auto s2 = dlg.OnHide.Subscribe([&] { ++hides; });
    dlg.Show(false);
    dlg.Show(false);
    EXPECT_EQ(shows, 1);
    // A forced Show raises the event though the dialog is already visible, which takes the count
    // from 1 to 2.
    dlg.Show(true);
    EXPECT_EQ(shows, 2);
    dlg.Switch();
    EXPECT_FALSE(dlg.IsVisible());
    EXPECT_FALSE(dlg.Owner().ActiveSelf());
    // Switch has already hidden the dialog and raised the one OnHide, so this unforced Hide must
    // leave the count at 1.
    dlg.Hide(false);
    EXPECT_EQ(hides, 1);
}

TEST(Dialog, HiddenByDefaultHidesOnItsFirstFrame) {
    engine::Scene scene("test");
    auto& dlg = scene.CreateEntity("dlg").AddComponent<Core::Dialog>(false);
    scene.Tick(0.016f);
    EXPECT_FALSE(dlg.Owner().ActiveSelf());
}

struct Controller : Core::ADeathController {};
struct View : Core::ADeathView<Controller> {};

TEST(ADeathView, DestroysItsObjectOnceWhenTheControllerDies) {
    engine::Scene scene("test");
    Controller controller;
    auto& view = scene.CreateEntity("part").AddComponent<View>();
    view.Construct(controller, controller);
    controller.Die(Core::DeathReason::Natural);
    controller.Die(Core::DeathReason::Silent);
    EXPECT_TRUE(view.IsDead());
    EXPECT_TRUE(view.Owner().IsDestroying());
    scene.FlushDestroyQueue();
    EXPECT_TRUE(scene.Roots().empty());
}

struct UpCounter : Core::IMouseUpController {
    void OnMouseUp(engine::Vec2, Core::MouseUpView* tapper) override {
        ++calls;
        last = tapper;
    }
    int calls = 0;
    Core::MouseUpView* last = nullptr;
};

TEST(MouseUpView, PassesItselfToEveryControllerInOrder) {
    engine::Scene scene("test");
    UpCounter a, b;
    // One controller comes in through the constructor and the other through AddController; a
    // single action must reach both.
    auto& view = scene.CreateEntity("tap").AddComponent<Core::MouseUpView>(std::vector<Core::IMouseUpController*>{&a},
                                                                           3, Core::AMouseActionView::Settings{false});
    view.AddController(&b);
    view.TriggerMouseAction();
    EXPECT_EQ(a.calls, 1);
    EXPECT_EQ(b.last, &view);
    EXPECT_EQ(view.Priority(), 3);
    EXPECT_FALSE(view.IgnoreUiLayer());
}

}  // namespace

#include "game/core/physics_routing_views.hpp"

namespace {

struct Hurtable : Core::ACollisionHurtable {
    void OnCollisionHurt(const engine::Collision&) override { ++hurts; }
    int hurts = 0;
};

TEST(ACollisionHurtable, IgnoresCollisionsDuringTheGraceThenPassesAll) {
    auto& clock = engine::Time();
    float saved = clock.Time;
    // Set before the component is added, so that its grace starts at 100. With the default of 2
    // seconds a hit at 101.9 is dropped, while one at 102.0, exactly on the limit, already counts.
    clock.Time = 100.f;
    engine::Scene scene("test");
    auto& h = scene.CreateEntity("cargo").AddComponent<Hurtable>();
    engine::Collision hit;
    clock.Time = 101.9f;
    h.OnCollisionEnter(hit);
    EXPECT_EQ(h.hurts, 0);
    clock.Time = 102.0f;
    h.OnCollisionEnter(hit);
    clock.Time = 102.5f;
    h.OnCollisionEnter(hit);
    EXPECT_EQ(h.hurts, 2);

    auto& noGrace = scene.CreateEntity("other").AddComponent<Hurtable>();
    noGrace.SetDontHurtTime(0);
    noGrace.OnCollisionEnter(hit);
    EXPECT_EQ(noGrace.hurts, 1);
    clock.Time = saved;
}

}  // namespace

#include "game/core/fade_out_views.hpp"

namespace {

TEST(SpriteFadeOutView, WaitsFadesToClearAndDestroys) {
    engine::Scene scene("test");
    auto& e = scene.CreateEntity("piece");
    auto& sprite = e.AddComponent<engine::SpriteRenderer>(engine::Sprite{});
    sprite.SetColor({1, 1, 1, 1});
    auto& fade = e.AddComponent<Core::SpriteFadeOutView>();
    fade.DelayTime = 1;
    fade.FadeOutTime = 2;
    float t = 0;
    bool halfway = false;
    // The 400 steps of 0.02 s cap the run at 8 s, so a piece that never goes away fails the test
    // instead of hanging it.
    for (int i = 0; i < 400 && scene.Roots().size() == 1; ++i) {
        scene.Tick(0.02f);
        scene.FlushDestroyQueue();
        t += 0.02f;
        // One second of delay plus half of the 2 s fade puts half alpha at t = 2. The window is
        // wider than a step, so it cannot be jumped over, and the flag takes just the first
        // sample.
        if (!halfway && t > 2.0f && t < 2.05f) {
            halfway = true;
            EXPECT_NEAR(sprite.GetColor().a, 0.5f, 0.05f);
        }
    }
    EXPECT_TRUE(halfway);
    EXPECT_TRUE(scene.Roots().empty());
    EXPECT_NEAR(t, 3.0f, 0.1f);
}

}  // namespace
