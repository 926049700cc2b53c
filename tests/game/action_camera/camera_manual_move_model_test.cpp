/*
 * Checks panning by drag: a press on empty space starts it, pointer movement shifts the camera
 * model, and a release lets it glide to a stop. The tests put input into the fixture, run one
 * update and then call NextFrame, so that a press, a move and a release fall into different
 * frames. Update takes the elapsed time as an argument, while Tick reads it from the engine clock.
 */
#include "game/action_camera/camera_manual_move_model.hpp"

#include <vector>

#include "camera_fixture.hpp"
#include "game/action_camera/camera_ortho_model.hpp"

namespace camera_test {
namespace {

using ActionCamera::CameraManualMoveModel;
using ActionCamera::CameraOrthoModel;

class CameraManualMoveTest : public CameraFixture {
protected:
    CameraOrthoModel model{*camera};
    bool overUi = false;
    // The predicate reads overUi anew at each call, so a test can switch the UI on halfway
    // through.
    CameraManualMoveModel move{model, [this](engine::Vec2) { return overUi; }};
    const engine::Vec2 center{800, 450};

    // One frame of one second, so a pan moves the camera by speed × MoveSpeed.
    engine::Vec3 Frame() {
        move.Update(1);
        return model.RealPosition();
    }
};

TEST_F(CameraManualMoveTest, AReleasedDragGlidesOnHalvingItsSpeedUntilItStops) {
    In().PointerDown(0, center);
    // The press frame starts the pan without moving the view, so the next frame's offset is due to
    // the drag alone.
    Frame();
    EXPECT_TRUE(move.IsMoving());
    NextFrame();
    In().PointerMove(0, center + engine::Vec2{40, 0});
    float x = Frame().x;
    EXPECT_FLOAT_EQ(x, -40 * Cfg::MoveSpeed) << "the view moves against the drag";
    NextFrame();
    In().PointerUp(0, center + engine::Vec2{40, 0});

    // Left at 20 pixels per frame: 20 on the release frame, then 10, 5, ... until 0.1 or less is left.
    std::vector<float> speeds;
    for (int i = 0; i < 12; ++i) {
        const float nx = Frame().x;
        // With frames of one second, dividing the step by MoveSpeed gives back the speed in
        // pixels.
        speeds.push_back((x - nx) / Cfg::MoveSpeed);
        x = nx;
        NextFrame();
    }
    EXPECT_FALSE(move.IsMoving());
    // The drag's 40 is halved on the release frame already. After 0.15625 the next half would be
    // about 0.078, below the 0.1 threshold, so the glide ends after eight moving frames.
    const std::vector<float> expected{20, 10, 5, 2.5f, 1.25f, 0.625f, 0.3125f, 0.15625f, 0, 0, 0, 0};
    ASSERT_EQ(speeds.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(speeds[i], expected[i], 1e-3f) << "frame " << i;
    EXPECT_EQ(move.LastMoveSpeed(), (engine::Vec2{0, 0}));
}

TEST_F(CameraManualMoveTest, DraggingDownMovesTheViewUp) {
    In().PointerDown(0, center);
    Frame();
    NextFrame();
    In().PointerMove(0, center + engine::Vec2{0, 30});
    // Screen y grows downwards and world y upwards, so y keeps the sign of the drag while x
    // reverses it.
    EXPECT_FLOAT_EQ(Frame().y, 30 * Cfg::MoveSpeed);
}

TEST_F(CameraManualMoveTest, PanUsesUnscaledFrameTime) {
    engine::Time().UnscaledDeltaTime = 0.5f;
    engine::Time().DeltaTime = 0;  // paused game
    In().PointerDown(0, center);
    move.Tick();
    NextFrame();
    In().PointerMove(0, center + engine::Vec2{10, 0});
    move.Tick();
    // 10 pixels over half a second give 5 × MoveSpeed; scaled time would give no movement at all.
    EXPECT_FLOAT_EQ(model.RealPosition().x, -10 * Cfg::MoveSpeed * 0.5f);
}

TEST_F(CameraManualMoveTest, APressOnAnObjectOrOnUiDoesNotPan) {
    Solid("part", {0, 0}, {2, 2});
    In().PointerDown(0, center);
    Frame();
    EXPECT_FALSE(move.IsMoving()) << "a part lies under the pointer";
    NextFrame();
    In().PointerMove(0, center + engine::Vec2{50, 0});
    EXPECT_FLOAT_EQ(Frame().x, 0);
    NextFrame();
    In().PointerUp(0, center + engine::Vec2{50, 0});
    Frame();

    overUi = true;
    NextFrame();
    // This point is well away from the part, so the UI is what stops the pan.
    In().PointerDown(0, {100, 100});
    Frame();
    EXPECT_FALSE(move.IsMoving()) << "the pointer is over UI";
    NextFrame();
    In().PointerMove(0, {200, 100});
    EXPECT_FLOAT_EQ(Frame().x, 0);
}

}  // namespace
}  // namespace camera_test
