/*
 * Drives entities by hand through ticks, activation, destruction and reparenting, and checks the
 * callbacks and poses that follow. A recording component appends each callback to a list owned by
 * the test, so the order across several objects is compared in one go. The transform tests check
 * world and local values against numbers worked out by hand.
 */
#include "engine/scene/scene.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Entity;
using engine::Scene;
using engine::Vec3;

struct Recorder : engine::Component {
    explicit Recorder(std::vector<std::string>& log, std::string name) : _log(log), _name(std::move(name)) {}
    void OnStart() override { _log.push_back(_name + " start"); }
    void Tick(float) override { _log.push_back(_name + " tick"); }
    void OnEnable() override { _log.push_back(_name + " enable"); }
    void OnDisable() override { _log.push_back(_name + " disable"); }
    void OnDestroy() override {
        _log.push_back(_name + " destroy");
        if (alsoDestroy) alsoDestroy->Destroy();
    }
    // When set, the handler asks for another object's destruction while the destroy queue is
    // already being flushed.
    Entity* alsoDestroy = nullptr;
    std::vector<std::string>& _log;
    std::string _name;
};

TEST(Scene, DestroyIsDeferredToTheEndOfTheFrameAndRunsOnce) {
    // Declared before the scene, so it outlives the components that keep a reference to it.
    std::vector<std::string> log;
    Scene scene("test");
    Entity& a = scene.CreateEntity("a");
    Entity& child = a.CreateChild("child");
    Entity& b = scene.CreateEntity("b");
    a.AddComponent<Recorder>(log, "a");
    child.AddComponent<Recorder>(log, "child");
    auto& rb = b.AddComponent<Recorder>(log, "b");
    rb.alsoDestroy = &a;  // a handler that destroys another object
    // Adding the components has already logged their enable lines; dropping them leaves only the
    // frame under test.
    log.clear();

    b.Destroy();
    // A repeated call must not queue the object twice: the list below holds a single "b destroy".
    b.Destroy();
    EXPECT_TRUE(b.IsDestroying());
    EXPECT_EQ(scene.Roots().size(), 2u);  // still there until the frame ends
    scene.Tick(0.016f);                   // a destroying object no longer ticks
    // The handler of b adds a during this flush, and a still goes in the same flush, its child
    // first.
    scene.FlushDestroyQueue();
    EXPECT_EQ(log, (std::vector<std::string>{"a start", "child start", "a tick", "child tick", "b destroy",
                                             "child destroy", "a destroy"}));
    EXPECT_TRUE(scene.Roots().empty());
}

TEST(Scene, DeactivationStopsTicksAndTellsComponents) {
    std::vector<std::string> log;
    Scene scene("test");
    Entity& parent = scene.CreateEntity("p");
    Entity& child = parent.CreateChild("c");
    child.AddComponent<Recorder>(log, "c");
    scene.Tick(0.1f);
    // Only the parent is switched, yet the child's component hears of it. Switching back brings a
    // second enable but no second start.
    parent.SetActive(false);
    scene.Tick(0.1f);
    EXPECT_FALSE(child.ActiveInHierarchy());
    parent.SetActive(true);
    scene.Tick(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"c enable", "c start", "c tick", "c disable", "c enable", "c tick"}));
}

TEST(Transform, KeepsWorldPoseWhenReparentedAndConvertsPoints) {
    Scene scene("test");
    Entity& parent = scene.CreateEntity("parent");
    parent.GetTransform().SetLocalPosition({10, 5, 0});
    parent.GetTransform().SetLocalAngle(90);
    parent.GetTransform().SetLocalScale({2, 2, 1});
    Entity& obj = scene.CreateEntity("obj");
    obj.GetTransform().SetLocalPosition({12, 5, 0});

    obj.SetParent(&parent, true);
    EXPECT_EQ(obj.GetTransform().Position(), (Vec3{12, 5, 0}));
    EXPECT_NEAR(obj.GetTransform().Angle(), 0.f, 1e-3f);
    EXPECT_NEAR(obj.GetTransform().LossyScale().x, 1.f, 1e-4f);
    // Under a 90 degree turn and a scale of 2, one unit right in the world is half a unit down locally.
    EXPECT_EQ(obj.GetTransform().LocalPosition(), (Vec3{0, -1, 0}));

    Entity& loose = scene.CreateEntity("loose");
    loose.GetTransform().SetLocalPosition({1, 0, 0});
    loose.SetParent(&parent, false);
    // Without keeping the world pose, the local (1, 0) stays: scaled to (2, 0), turned to (0, 2),
    // then moved by (10, 5) to (10, 7).
    EXPECT_EQ(loose.GetTransform().Position(), (Vec3{10, 7, 0}));
    EXPECT_EQ(parent.Find("loose"), &loose);
    EXPECT_EQ(parent.Find("missing/path"), nullptr);

    // Mirroring shows in the sign of the scale.
    parent.GetTransform().SetLocalScale({-1, 1, 1});
    EXPECT_TRUE(loose.GetTransform().IsMirrored());
    EXPECT_LT(loose.GetTransform().LossyScale().x, 0.f);
}

TEST(Transform, RefusesToParentAnObjectUnderItsOwnChild) {
    Scene scene("test");
    Entity& a = scene.CreateEntity("a");
    Entity& b = a.CreateChild("b");
    a.SetParent(&b);
    // The refused call leaves both links as they were.
    EXPECT_EQ(a.Parent(), nullptr);
    EXPECT_EQ(b.Parent(), &a);
}

}  // namespace
