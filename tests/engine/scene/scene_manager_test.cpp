/*
 * Runs scene loads against real containers and checks in which order services are created,
 * initialised and disposed. The services append lines to one shared list, so a test loads a scene
 * and compares the whole list at once. The fixture binds a project service and registers two
 * scenes that each make a service under the scene's name. Loads run either in one call or over
 * repeated updates.
 */
#include "engine/scene/scene_manager.hpp"

#include <gtest/gtest.h>

#include "engine/core/log.hpp"

namespace {

// Shared by the tests of this process, so SetUp must empty it or lines of an earlier test would
// show up in the next list.
std::vector<std::string> g_order;

struct ProjectService : engine::IInitializable, engine::IDisposable {
    void Initialize() override { g_order.push_back("project Initialize"); }
    void Dispose() override { g_order.push_back("project Dispose"); }
};
struct SceneService : engine::IInitializable, engine::IDisposable {
    explicit SceneService(const std::string& n) : name(n) { g_order.push_back(name + " created"); }
    void Initialize() override { g_order.push_back(name + " Initialize"); }
    void Dispose() override { g_order.push_back(name + " Dispose"); }
    std::string name;
};

class SceneManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_order.clear();
        engine::Log::StartCapture();
        engine::Log::SetQuiet(true);
        project.BindSingle<ProjectService>();
        for (std::string name : {"First", "Second"})
            scenes.Register(name, [name](engine::Scene&, engine::Container& c) {
                c.BindSingle<SceneService>([name](engine::Container&) {
                     return std::make_shared<SceneService>(name);
                 }).NonLazy();
            });
        project.Build();
    }
    // Capture and quiet mode are static switches of the log and would otherwise stay on for the
    // tests that follow.
    void TearDown() override {
        engine::Log::SetQuiet(false);
        engine::Log::StopCapture();
    }
    engine::Container project{nullptr, "Project"};
    // Holds on to the project container, so it is declared after it and destroyed before it.
    engine::SceneManager scenes{project};
};

TEST_F(SceneManagerTest, ProjectInitialisesAfterTheFirstSceneIsBuiltAndBeforeItInitialises) {
    scenes.LoadNow("First");
    // The list was emptied before Build ran in SetUp, so this also shows that Build alone does not
    // initialise the project service.
    EXPECT_EQ(g_order, (std::vector<std::string>{"First created", "project Initialize", "First Initialize"}));
    EXPECT_TRUE(engine::Log::HasLine("Scene First loaded"));
}

TEST_F(SceneManagerTest, AsyncLoadReportsProgressUpToNineTenthsThenActivates) {
    scenes.LoadNow("First");
    g_order.clear();
    auto op = scenes.LoadAsync("Second");
    ASSERT_TRUE(op);
    float last = -1;
    // The cap of 100 turns a load that never finishes into failed checks instead of a hang.
    int frames = 0;
    while (!op->IsDone() && frames < 100) {
        scenes.Update();
        // The update that finishes the load jumps to 1 and switches the active scene, so these
        // limits hold only before it.
        if (!op->IsDone()) {
            EXPECT_GE(op->Progress(), last);
            EXPECT_LE(op->Progress(), 0.9f);
            EXPECT_EQ(scenes.ActiveName(), "First");
        }
        last = op->Progress();
        ++frames;
    }
    EXPECT_EQ(op->Progress(), 1.f);
    EXPECT_EQ(scenes.ActiveName(), "Second");
    // The old scene is disposed before the new one is built, and the project service is not
    // initialised a second time.
    EXPECT_EQ(g_order, (std::vector<std::string>{"First Dispose", "Second created", "Second Initialize"}));
}

TEST_F(SceneManagerTest, UnknownSceneIsAnErrorNotACrash) {
    scenes.LoadNow("First");
    EXPECT_EQ(scenes.LoadAsync("Nowhere"), nullptr);
    EXPECT_TRUE(engine::Log::HasLineContaining("Nowhere"));
    EXPECT_EQ(scenes.ActiveName(), "First");
}

struct Counter {
    int calls = 0;
};
struct UsesServiceOnDestroy : engine::Component {
    explicit UsesServiceOnDestroy(Counter& c) : counter(c) {}
    void OnDestroy() override { ++counter.calls; }  // a freed service here is a use after free
    Counter& counter;
};

TEST_F(SceneManagerTest, SceneObjectsMayStillUseServicesWhileTheSceneUnloads) {
    // Static, because a local struct such as Probe cannot use an automatic variable of the
    // function around it.
    static int seen = 0;
    scenes.Register("Third", [](engine::Scene& scene, engine::Container& c) {
        auto counter = std::make_shared<Counter>();
        c.BindInstance<Counter>(counter);
        scene.CreateEntity("uses").AddComponent<UsesServiceOnDestroy>(*counter);
        struct Probe : engine::IDisposable {
            explicit Probe(Counter& c) : counter(c) {}
            void Dispose() override { seen = counter.calls; }
            Counter& counter;
        };
        // Only the composition owns the counter, so freeing it before the objects go would show as a use after free.
        c.BindSingle<Probe>([](engine::Container& c) {
             return std::make_shared<Probe>(c.Resolve<Counter>());
         }).NonLazy();
    });
    scenes.LoadNow("Third");
    scenes.LoadNow("First");
    EXPECT_EQ(seen, 0);  // services are disposed before the objects go, and freed after
}

}  // namespace
