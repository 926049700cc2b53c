// The tap dispatcher inside a running headless application, with a real UI panel over empty world space.
#include <gtest/gtest.h>

#include "../../engine/ui/ui_test_app.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/render/camera_2d.hpp"
#include "engine/ui/ui_panel.hpp"
#include "game/action_camera/camera_mouse_interaction_view.hpp"

namespace {

// The panel is the sole difference between the two taps at (640, 360): the first must not raise
// the void event, the second must.
TEST(CameraTapsWithUi, APanelOverEmptySpaceSwallowsTheEmptyTap) {
    engine::test::UiTestApp app({}, support::kLayoutWidth, support::kLayoutHeight);
    ASSERT_TRUE(app.Ok());
    engine::Scene& scene = app.ActiveScene();
    engine::PhysicsWorld::Of(scene);
    engine::Entity& cameraObject = scene.CreateEntity("Main Camera");
    cameraObject.GetTransform().SetPosition({0, 0, -10});
    cameraObject.AddComponent<engine::Camera2D>();
    // No UI predicate is passed, so the dispatcher's default check is what meets the panel.
    auto& taps = cameraObject.AddComponent<ActionCamera::CameraMouseInteractionView>();
    int voidUps = 0;
    auto s = taps.OnVoidMouseUp.Subscribe([&] { ++voidUps; });

    engine::UiPanel panel{engine::UiAnchor::Center, {400, 300}};  // (440, 210)–(840, 510) on 1280 × 720
    bool shown = true;
    // The callback reads shown and panel by reference on each call, so clearing shown later hides
    // the panel.
    app.Probe().Gui = [&] {
        if (shown) panel.Draw();
    };
    app.Script(
        "3 down 640 360\n"  // on the panel
        "4 up 640 360\n"
        "6 down 100 100\n"  // on empty world
        "7 up 100 100\n");
    app.Frames(10);
    EXPECT_EQ(voidUps, 1);
    shown = false;
    // Two frames without the panel bring the count to 12, before the script's next press in frame
    // 14.
    app.Frames(2);
    app.Script("14 down 640 360\n15 up 640 360\n");
    app.Frames(6);
    EXPECT_EQ(voidUps, 2) << "without the panel the same tap is an empty tap";
}

}  // namespace
