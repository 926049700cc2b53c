/*
 * Checks how presses and releases are handed to the objects under a touch. Tick takes the touches
 * that began or ended in the frame, finds the colliders there, and calls the down or up views of
 * their objects in ascending priority. A touch that finds neither an object nor UI raises the void
 * events instead. Recorders write each call into one shared list, so the tests compare both the
 * calls and their order.
 */
#include "game/action_camera/camera_mouse_interaction_view.hpp"

#include <string>
#include <vector>

#include "camera_fixture.hpp"
#include "game/core/mouse_action_views.hpp"

namespace camera_test {
namespace {

using ActionCamera::CameraMouseInteractionView;
using Lines = std::vector<std::string>;

// Writes "<name> down" / "<name> up" / "<name> drag".
struct Recorder : Core::IMouseDownController, Core::IMouseUpController, Core::IMouseDragController {
    Recorder(Lines& lines, std::string name) : _lines(lines), _name(std::move(name)) {}
    void OnMouseDown(engine::Vec2) override { _lines.push_back(_name + " down"); }
    void OnMouseUp(engine::Vec2, Core::MouseUpView*) override { _lines.push_back(_name + " up"); }
    void OnMouseDrag(engine::Vec2) override { _lines.push_back(_name + " drag"); }
    Lines& _lines;
    std::string _name;
};

class TapDispatchTest : public CameraFixture {
protected:
    bool overUi = false;
    CameraMouseInteractionView& taps =
        camera->Owner().AddComponent<CameraMouseInteractionView>([this](engine::Vec2) { return overUi; });
    Lines lines;
    // The views keep plain pointers to the recorders, so each one has its own allocation; growing
    // the vector must not move them.
    std::vector<std::unique_ptr<Recorder>> recorders;
    const engine::Vec2 center{800, 450};  // the world origin
    int voidDowns = 0, voidUps = 0;
    // The counters are declared above their subscriptions and so are set to zero before a handler
    // can count.
    engine::Subscription s1 = taps.OnVoidMouseDown.Subscribe([this] { ++voidDowns; });
    engine::Subscription s2 = taps.OnVoidMouseUp.Subscribe([this] { ++voidUps; });

    // An object on the origin with down and up views of that priority.
    engine::Entity& Tappable(const std::string& name, int priority, bool ignoreUi = true, bool drags = false) {
        engine::Entity& e = Solid(name, {0, 0}, {2, 2});
        auto& r = *recorders.emplace_back(std::make_unique<Recorder>(lines, name));
        Core::AMouseActionView::Settings settings{ignoreUi};
        e.AddComponent<Core::MouseDownView>(std::vector<Core::IMouseDownController*>{&r}, priority, settings);
        e.AddComponent<Core::MouseUpView>(std::vector<Core::IMouseUpController*>{&r}, priority, settings);
        if (drags) e.AddComponent<Core::MouseDragView>(std::vector<Core::IMouseDragController*>{&r});
        return e;
    }
    // Press and release get a frame and a Tick each, and the leading NextFrame separates the tap
    // from whatever input came before.
    void Tap(engine::Vec2 at) {
        NextFrame();
        In().PointerDown(0, at);
        taps.Tick(0);
        NextFrame();
        In().PointerUp(0, at);
        taps.Tick(0);
    }
};

// The objects are created in the order a, c, b, so creation order cannot explain the expected b,
// c, a. Together they have five colliders, just within the number a query looks at.
TEST_F(TapDispatchTest, DistinctObjectsUnderTheTouchAreTappedByPriority) {
    Tappable("a", 2);
    engine::Entity& c = Tappable("c", 1);
    c.AddComponent<engine::BoxCollider>(engine::Vec2{1, 1});  // a second collider: still one object
    Tappable("b", 0);
    Solid("bare", {0, 0});  // no views: nothing to call
    Tap(center);
    EXPECT_EQ(lines, (Lines{"b down", "c down", "a down", "b up", "c up", "a up"}));
    EXPECT_EQ(voidDowns + voidUps, 0);
}

TEST_F(TapDispatchTest, AtMostFiveCollidersAreLookedAt) {
    // Seven objects with one collider each, and a press only: five lines mean that two objects
    // were left out.
    for (int i = 0; i < 7; ++i) Tappable("o" + std::to_string(i), i);
    NextFrame();
    In().PointerDown(0, center);
    taps.Tick(0);
    EXPECT_EQ(lines.size(), 5u);
}

TEST_F(TapDispatchTest, OverUiOnlyViewsThatIgnoreTheUiLayerAreTapped) {
    Tappable("through", 0, true);
    Tappable("blocked", 1, false);
    overUi = true;
    Tap(center);
    EXPECT_EQ(lines, (Lines{"through down", "through up"}));
    overUi = false;
    lines.clear();
    Tap(center);
    EXPECT_EQ(lines, (Lines{"through down", "blocked down", "through up", "blocked up"}));
}

TEST_F(TapDispatchTest, ATapOnEmptySpaceIsAnnouncedUnlessUiIsUnderIt) {
    Tappable("part", 0);
    // At the starting zoom of 7 a unit is about 64 pixels, so this point is some 11 units left of
    // the part.
    Tap({100, 100});
    EXPECT_EQ(voidDowns, 1);
    EXPECT_EQ(voidUps, 1);
    EXPECT_TRUE(lines.empty());
    overUi = true;
    Tap({100, 100});
    EXPECT_EQ(voidDowns, 1);
    EXPECT_EQ(voidUps, 1);
}

TEST_F(TapDispatchTest, EachTouchIsQueriedOnceWhenItBeginsAndOnceWhenItEnds) {
    Tappable("part", 0);
    NextFrame();
    In().PointerDown(0, center);
    taps.Tick(0);
    NextFrame();
    // A finger that moves or rests causes no calls; only the second finger's press counts in this
    // frame.
    In().PointerMove(0, center + engine::Vec2{5, 0});
    In().PointerDown(1, {100, 100});  // a second finger on empty space
    taps.Tick(0);
    NextFrame();
    taps.Tick(0);
    NextFrame();
    In().PointerUp(1, {100, 100});
    In().PointerUp(0, center);
    taps.Tick(0);
    EXPECT_EQ(lines, (Lines{"part down", "part up"}));
    EXPECT_EQ(voidDowns, 1);
    EXPECT_EQ(voidUps, 1);
}

TEST_F(TapDispatchTest, ATouchThatBeginsAndEndsInOneFrameIsAPressThenAReleaseInTheNextFrame) {
    Tappable("part", 0);
    NextFrame();
    In().PointerDown(0, center);
    In().PointerUp(0, center);
    // Both edges are already entered, but this Tick handles just the press. The release must not
    // be lost, so it follows one frame later.
    taps.Tick(0);
    EXPECT_EQ(lines, (Lines{"part down"}));
    NextFrame();
    taps.Tick(0);
    EXPECT_EQ(lines, (Lines{"part down", "part up"}));
}

TEST_F(TapDispatchTest, APressStartsTheDragOfTheFirstDraggableObjectOnly) {
    // "behind" is created first but has the higher number; "front" with 1 comes before it and
    // takes the drag.
    Tappable("behind", 5, true, true);
    Tappable("front", 1, true, true);
    NextFrame();
    In().PointerDown(0, center);
    taps.Tick(0);
    auto* front = scene.FindRoot("front")->GetComponent<Core::MouseDragView>();
    auto* behind = scene.FindRoot("behind")->GetComponent<Core::MouseDragView>();
    EXPECT_TRUE(front->Dragging());
    EXPECT_FALSE(behind->Dragging());
    NextFrame();
    In().PointerMove(0, center + engine::Vec2{30, 0});
    // Once started, the drag view follows the pointer and notices the release in its own Tick; the
    // dispatcher is not needed for that.
    front->Tick(0);
    EXPECT_EQ(lines.back(), "front drag");
    NextFrame();
    In().PointerUp(0, center);
    front->Tick(0);
    EXPECT_FALSE(front->Dragging());
}

TEST_F(TapDispatchTest, NoDragStartsUnderUiForAViewThatRespectsIt) {
    // The ignoreUi argument goes to the down and up views only; the drag view is made with its
    // default settings, and it too stays idle under UI.
    engine::Entity& e = Tappable("part", 0, false, true);
    overUi = true;
    NextFrame();
    In().PointerDown(0, center);
    taps.Tick(0);
    EXPECT_FALSE(e.GetComponent<Core::MouseDragView>()->Dragging());
    EXPECT_TRUE(lines.empty());
}

TEST_F(TapDispatchTest, AViewRemovedByAnEarlierHandlerIsNotCalled) {
    engine::Entity& second = Tappable("second", 1);
    Tappable("first", 0);
    struct Remover : Core::IMouseDownController {
        engine::Entity* victim = nullptr;
        void OnMouseDown(engine::Vec2) override {
            // This destroys a view that the running dispatch has yet to reach. The dispatcher must
            // therefore make sure that a view still exists before it calls it, or it would use a
            // dead object.
            victim->RemoveComponent(*victim->GetComponent<Core::MouseDownView>());
        }
    } remover;
    remover.victim = &second;
    engine::Entity& killer = Solid("killer", {0, 0});
    // Priority −5 puts the remover ahead of "first" (0) and "second" (1).
    killer.AddComponent<Core::MouseDownView>(std::vector<Core::IMouseDownController*>{&remover}, -5);
    NextFrame();
    In().PointerDown(0, center);
    taps.Tick(0);
    EXPECT_EQ(lines, (Lines{"first down"}));
}

}  // namespace
}  // namespace camera_test
