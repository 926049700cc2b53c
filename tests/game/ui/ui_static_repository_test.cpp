// Finding, creating and caching dialogs and panels by type from templates.
#include "game/ui/ui_static_repository.hpp"

#include <gtest/gtest.h>

#include "../../support/scene_runner.hpp"
#include "engine/core/log.hpp"
#include "engine/di/container.hpp"
#include "engine/scene/entity.hpp"
#include "engine/scene/scene.hpp"
#include "game/ui/msg_panel_view.hpp"
#include "game/ui/ui_canvas_view.hpp"
#include "game/ui/ui_installer.hpp"

namespace {

using Ui::UiArgs;
using Ui::UiLocation;
using Ui::UiStaticRepository;

// APanelView has no template of its own. Both panel templates name it as a base, so a request for
// APanelView has two candidates, and the tests below pin that the one registered first answers.
class APanelView : public engine::Component {};
class ShopPanelView : public APanelView {
public:
    // Holds the value of the fixture's `builds` counter when the template ran, so 1 is the first
    // panel built in a test and 4 the fourth. It tells a fresh panel from a cached one.
    int Built = 0;
    std::string Arg;
};
class HelpPanelView : public APanelView {};
class NoTemplateView : public engine::Component {};

class GameUiStaticRepository : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetQuiet(true);
        engine::Log::StartCapture();
        canvas = &scene.CreateEntity("Main Canvas");
        canvas->AddComponent<Ui::UiCanvasView>();
        // The template runs when a panel is made, not here, so `builds` stays 0 until a test asks
        // for one. Capturing `this` means `expectedContainer` is read at that moment, which lets a
        // test point it at another container after composing again.
        repo.AddOrigin<ShopPanelView, APanelView>(
            "ShopPanel", [this](engine::Entity& root, engine::Container& c, const UiArgs& args) {
                auto& v = root.AddComponent<ShopPanelView>();
                v.Built = ++builds;
                // UiArg gives a pointer that is tested first: args without a string leave Arg
                // empty.
                if (auto* s = Ui::UiArg<std::string>(args)) v.Arg = *s;
                EXPECT_EQ(&c, expectedContainer);
            });
        repo.AddOrigin<HelpPanelView, APanelView>(
            "HelpPanel",
            [](engine::Entity& root, engine::Container&, const UiArgs&) { root.AddComponent<HelpPanelView>(); });
        repo.Compose(scene, container);
    }
    void TearDown() override { engine::Log::StopCapture(); }

    // Members are destroyed in reverse order, so the repository goes before the container and the
    // scene it was composed with.
    engine::Scene scene{"repository-test"};
    engine::Container container{nullptr, "scene"};
    engine::Entity* canvas = nullptr;
    UiStaticRepository repo;
    int builds = 0;
    engine::Container* expectedContainer = &container;
};

TEST_F(GameUiStaticRepository, GetMakesOneInstanceUnderTheCanvasAndCachesItForItsTypeAndBases) {
    ShopPanelView* shop = repo.Get<ShopPanelView>(false, {std::string("first")});
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->Owner().Parent(), canvas);
    EXPECT_EQ(shop->Owner().Name(), "ShopPanel");
    EXPECT_EQ(shop->Arg, "first");
    // The first parameter of Get was false, so the new panel is active; the silent test below
    // passes true and gets an inactive one.
    EXPECT_TRUE(shop->Owner().ActiveSelf());
    // Asked again, by its own type or by a base the first template provides: the same object, not built again.
    EXPECT_EQ(repo.Get<ShopPanelView>(false, {std::string("second")}), shop);
    EXPECT_EQ(repo.Get<APanelView>(), shop);
    EXPECT_EQ(builds, 1);
    // The second template is only reached by its own type.
    HelpPanelView* help = repo.Get<HelpPanelView>();
    ASSERT_NE(help, nullptr);
    // The two panel classes are siblings, and their pointers can only be compared after a cast to
    // the common base.
    EXPECT_NE(static_cast<APanelView*>(help), static_cast<APanelView*>(shop));
}

TEST_F(GameUiStaticRepository, SilentGetMakesItInactiveAndMissingTemplatesGiveNothing) {
    ShopPanelView* shop = repo.Get<ShopPanelView>(true);
    ASSERT_NE(shop, nullptr);
    EXPECT_FALSE(shop->Owner().ActiveSelf());
    EXPECT_EQ(repo.Get<NoTemplateView>(), nullptr);
    EXPECT_EQ(repo.GetOrigin<NoTemplateView>(), nullptr);
    // Asking by the base finds ShopPanel because SetUp adds it before HelpPanel; this expectation
    // depends on that order.
    ASSERT_NE(repo.GetOrigin<APanelView>(), nullptr);
    EXPECT_EQ(repo.GetOrigin<APanelView>()->Name, "ShopPanel");
    EXPECT_EQ(repo.Instantiate<NoTemplateView>(UiArgs{}, UiLocation::MainCanvas), nullptr);
    EXPECT_TRUE(engine::Log::HasLine("Can't find NoTemplateView for Instantiate()!!!"));
}

TEST_F(GameUiStaticRepository, InstantiateAlwaysMakesANewObjectInTheAskedPlace) {
    ShopPanelView* a = repo.Instantiate<ShopPanelView>(std::string("world"), UiLocation::World);
    ShopPanelView* b = repo.Instantiate<ShopPanelView>(UiArgs{}, UiLocation::World);
    ShopPanelView* c = repo.Instantiate<ShopPanelView>(UiArgs{}, UiLocation::MainCanvas);
    ASSERT_TRUE(a && b && c);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->Arg, "world");
    engine::Entity* world = scene.FindRoot(UiStaticRepository::kWorldUisParent);
    ASSERT_NE(world, nullptr);
    EXPECT_EQ(a->Owner().Parent(), world);
    EXPECT_EQ(b->Owner().Parent(), world);  // one parent for all world UIs
    EXPECT_EQ(c->Owner().Parent(), canvas);
    // The three panels made above went into no cache, so the Get below has to build its own. Its
    // Built is 4: three Instantiate calls and this one.
    EXPECT_EQ(repo.CacheCount(), 0u);
    // Get does not hand out an instantiated one.
    EXPECT_EQ(repo.Get<ShopPanelView>()->Built, 4);
}

TEST_F(GameUiStaticRepository, FindLooksInTheSceneIncludingInactiveAndRemembersAMiss) {
    // This panel is attached by hand, outside the templates and the canvas, so finding it proves
    // that the scene itself is searched.
    auto& hidden = scene.CreateEntity("hidden");
    auto& help = hidden.AddComponent<HelpPanelView>();
    hidden.SetActive(false);
    EXPECT_EQ(repo.Find<HelpPanelView>(), &help);
    EXPECT_EQ(repo.Find<NoTemplateView>(), nullptr);
    EXPECT_TRUE(engine::Log::HasLine("Can not find NoTemplateView!!! Look Here!!!"));
    // Added later, it still is not found: the miss holds for this scene.
    scene.CreateEntity("late").AddComponent<NoTemplateView>();
    EXPECT_EQ(repo.Find<NoTemplateView>(), nullptr);
    // GetExisting is not held back by the remembered miss and sees the late component. By the base
    // type it counts one, the inactive HelpPanelView, since no shop panel was built in this test.
    EXPECT_EQ(repo.GetExisting<NoTemplateView>().size(), 1u);
    EXPECT_EQ(repo.GetExisting<APanelView>().size(), 1u);
}

TEST_F(GameUiStaticRepository, ADestroyedCachedObjectIsMadeAgainInsteadOfHandedOut) {
    ShopPanelView* shop = repo.Get<ShopPanelView>();
    shop->Owner().Destroy();
    scene.FlushDestroyQueue();
    ShopPanelView* again = repo.Get<ShopPanelView>();
    ASSERT_NE(again, nullptr);
    // `shop` must not be used after the flush. Comparing it with `again` would prove nothing, as a
    // new object may get the old address; Built going from 1 to 2 shows the second build.
    EXPECT_EQ(again->Built, 2);
}

TEST_F(GameUiStaticRepository, ComposingForAnotherSceneDropsWhatTheLastSceneLeft) {
    repo.Find<NoTemplateView>();  // a remembered miss
    repo.Get<ShopPanelView>();
    engine::Scene next{"next"};
    engine::Container nextContainer{nullptr, "next"};
    repo.Compose(next, nextContainer);
    // The shop template compares the container it receives with this pointer, so it has to be
    // moved before the next Get builds a panel.
    expectedContainer = &nextContainer;
    // The 2 is the remembered miss plus the cached shop panel, whose scene is still alive at this
    // point.
    EXPECT_TRUE(engine::Log::HasLine("We have some garbage here: 2"));
    EXPECT_EQ(repo.CacheCount(), 0u);
    // The new scene has no canvas: one is made, and the panel goes under it.
    ShopPanelView* shop = repo.Get<ShopPanelView>();
    ASSERT_NE(shop, nullptr);
    ASSERT_NE(shop->Owner().Parent(), nullptr);
    EXPECT_NE(shop->Owner().Parent()->GetComponent<Ui::UiCanvasView>(), nullptr);
    EXPECT_EQ(&shop->Owner().GetScene(), &next);
    // `nextContainer` is declared after `next` and so is destroyed first; clearing here removes
    // the panels while their container still exists.
    next.Clear();
}

TEST_F(GameUiStaticRepository, AttachToMainCanvasKeepsLocalValues) {
    auto& e = scene.CreateEntity("loose");
    // With the canvas at x = 10, keeping the world position would turn local x into 1 - 10 = -9.
    // The expected (1, 2, 0) shows that only the parent changes.
    canvas->GetTransform().SetPosition({10, 0, 0});
    e.GetTransform().SetLocalPosition({1, 2, 0});
    repo.AttachToMainCanvas(e);
    EXPECT_EQ(e.Parent(), canvas);
    EXPECT_EQ(e.GetTransform().LocalPosition(), (engine::Vec3{1, 2, 0}));
}

}  // namespace

namespace {

// The project-wide repository follows the scenes: each load composes it for the new scene.
TEST(GameUiGlobalStaticRepository, EachSceneComposesTheProjectWideRepositoryAgain) {
    // This test does not use the fixture above, so it starts and stops the log capture itself.
    engine::Log::StartCapture();
    support::SceneRunner app([](engine::Scene& s, engine::Container& c) { Ui::UiInstaller::Install(s, c); },
                             [](engine::Container& project) { Ui::UiGlobalInstaller::Install(project); });
    ASSERT_TRUE(app.Ok());
    auto& global = app.Project().Resolve<Ui::UiGlobalStaticRepository>();
    auto& scene = app.Container().Resolve<Ui::UiStaticRepository>();
    EXPECT_NE(static_cast<Ui::UiStaticRepository*>(&global), &scene);
    EXPECT_EQ(global.ComposedScene(), &app.Scene());
    Ui::MsgPanelView* panel = global.Get<Ui::MsgPanelView>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->Owner().Parent(), &app.Container().Resolve<Ui::UiCanvasView>().Owner());
    global.Find<NoTemplateView>();  // a miss stays in the cache
    app.Frames(2);

    // `global` belongs to the project and stays valid over the reload. `scene` and `panel` belong
    // to the scene being replaced and are not touched afterwards.
    app.Reload();
    // Get and Find left a panel and a miss, yet only 1 is reported: the panel went away with its
    // scene, the miss did not. When the old scene is still alive, as in the fixture's test of
    // composing again, both are counted.
    EXPECT_TRUE(engine::Log::HasLine("We have some garbage here: 1"));
    EXPECT_EQ(global.ComposedScene(), &app.Scene());
    EXPECT_EQ(global.CacheCount(), 0u);
    Ui::MsgPanelView* again = global.Get<Ui::MsgPanelView>();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(&again->Owner().GetScene(), &app.Scene());
    again->ShowMsg("still works");
    app.Frames(2);
    engine::Log::StopCapture();
}

}  // namespace
