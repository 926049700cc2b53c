/*
 * Takes containers through binding, building, initialising, ticking and disposing, with small
 * classes that write each step into one shared event list. Comparing that list with the expected
 * one checks the order of the whole life cycle. Further tests cover lookup through parent
 * containers, errors for missing and circular bindings, and objects made after Initialize.
 */
#include "engine/di/container.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Container;

// Shared by the whole file, and other tests write to it too, so a test that compares it has to
// clear it first.
std::vector<std::string> g_events;

struct IGreeter {
    virtual ~IGreeter() = default;
    virtual std::string Name() const = 0;
};

struct Eager : engine::IInitializable, engine::ITickable, engine::IDisposable {
    Eager() { g_events.push_back("Eager created"); }
    void Initialize() override { g_events.push_back("Eager Initialize"); }
    void Tick() override { g_events.push_back("Eager Tick"); }
    void Dispose() override { g_events.push_back("Eager Dispose"); }
};

struct Greeter : IGreeter, engine::IInitializable, engine::IDisposable {
    // The Eager is not used, but needing it means one must exist before a Greeter can be made.
    explicit Greeter(Eager&) { g_events.push_back("Greeter created"); }
    std::string Name() const override { return "greeter"; }
    void Initialize() override { g_events.push_back("Greeter Initialize"); }
    void Dispose() override { g_events.push_back("Greeter Dispose"); }
};

// Has no life cycle interface, so only a Resolve could bring it into being; its event must not
// appear in the list.
struct Plain {
    Plain() { g_events.push_back("Plain created"); }
};

struct Other : IGreeter {
    std::string Name() const override { return "other"; }
};

TEST(Container, RunsBindingsThenCreationThenInitializeThenTicksThenDispose) {
    g_events.clear();
    {
        Container c(nullptr, "scene");
        // Bound before the Eager it depends on, so binding order and creation order differ and the
        // list can tell which of them Initialize and Dispose follow.
        c.BindSingle<Greeter, IGreeter>([](Container& c) { return std::make_shared<Greeter>(c.Resolve<Eager>()); });
        // NonLazy makes Build create it, which is why "Eager created" stands between "bound" and
        // "built".
        c.BindSingle<Eager>().NonLazy();
        c.BindSingle<Plain>();
        g_events.push_back("bound");
        c.Build();
        g_events.push_back("built");
        // The Greeter is lazy, but it has an Initialize to run, so it is created here, after
        // "built".
        c.Initialize();
        c.Tick();
        c.Dispose();
    }
    const std::vector<std::string> expected = {"bound",           "Eager created",      "built",
                                               "Greeter created", "Greeter Initialize", "Eager Initialize",
                                               "Eager Tick",      "Greeter Dispose",    "Eager Dispose"};
    // Initialize runs in binding order; the lazy Plain is never made; Dispose runs in reverse creation order.
    EXPECT_EQ(g_events, expected);
}

TEST(Container, SingleIsSharedThroughItsInterfacesAndChildContexts) {
    Container project(nullptr, "project");
    project.BindSingle<Other, IGreeter>();
    Container scene(&project, "scene");
    Container object(&scene, "object");
    // The lookup climbs from object through scene to project. Equal addresses show that the
    // interface and the class lead to one instance.
    EXPECT_EQ(&object.Resolve<IGreeter>(), &project.Resolve<Other>());
    EXPECT_EQ(object.Resolve<IGreeter>().Name(), "other");

    // A closer binding wins; ResolveAll lists the closest first.
    scene.BindSingle<Greeter, IGreeter>([](Container&) {
        // No Eager is bound in these containers, so the factory supplies its own.
        static Eager e;
        return std::make_shared<Greeter>(e);
    });
    // The object container has already resolved IGreeter to Other, so this also shows that the
    // earlier answer does not stick.
    EXPECT_EQ(object.Resolve<IGreeter>().Name(), "greeter");
    auto all = object.ResolveAll<IGreeter>();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0]->Name(), "greeter");
    EXPECT_EQ(all[1]->Name(), "other");
}

TEST(Container, ReportsMissingAndCircularBindingsClearly) {
    Container c(nullptr, "scene");
    EXPECT_EQ(c.TryResolve<Plain>(), nullptr);
    // Caught by hand rather than with EXPECT_THROW, because the message must name both the type
    // and the container.
    try {
        c.Resolve<Plain>();
        FAIL() << "expected an error";
    } catch (const engine::ResolveError& e) {
        EXPECT_NE(std::string(e.what()).find("Plain"), std::string::npos);
        EXPECT_NE(std::string(e.what()).find("scene"), std::string::npos);
    }
    struct A {};
    // The factory asks for the very type it is making. The container has to notice this and throw,
    // or the calls would recurse without end.
    c.BindSingle<A>([](Container& c) {
        c.Resolve<A>();
        return std::make_shared<A>();
    });
    EXPECT_THROW(c.Resolve<A>(), engine::ResolveError);
}

TEST(Container, LifecycleClassMadeLaterStillGetsInitialize) {
    g_events.clear();
    Container c(nullptr, "scene");
    // Nothing is bound yet, so this only puts the container past its Initialize; an object created
    // later then gets its own call on creation.
    c.Initialize();
    c.BindSingle<Eager>();  // bound after the composition initialised, e.g. by a later factory
    c.Resolve<Eager>();
    EXPECT_EQ(g_events, (std::vector<std::string>{"Eager created", "Eager Initialize"}));
}

}  // namespace
