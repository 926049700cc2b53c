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
    dlg.Show(true);
    EXPECT_EQ(shows, 2);
    dlg.Switch();
    EXPECT_FALSE(dlg.IsVisible());
    EXPECT_FALSE(dlg.Owner().ActiveSelf());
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
    auto& view = scene.CreateEntity("tap").AddComponent<Core::MouseUpView>(std::vector<Core::IMouseUpController*>{&a}, 3,
                                                                           Core::AMouseActionView::Settings{false});
    view.AddController(&b);
    view.TriggerMouseAction();
    EXPECT_EQ(a.calls, 1);
    EXPECT_EQ(b.last, &view);
    EXPECT_EQ(view.Priority(), 3);
    EXPECT_FALSE(view.IgnoreUiLayer());
}

}  // namespace
