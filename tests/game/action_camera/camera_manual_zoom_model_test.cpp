/*
 * Checks zooming by wheel and by two fingers. A wheel notch multiplies or divides the zoom by a
 * fixed factor whatever the frame time, while a pinch changes it by the difference in finger
 * distance × ZoomSpeed × frame time. Both results go through the camera model, which clamps them.
 */
#include "game/action_camera/camera_manual_zoom_model.hpp"

#include "camera_fixture.hpp"
#include "game/action_camera/camera_ortho_model.hpp"

namespace camera_test {
namespace {

using ActionCamera::CameraManualZoomModel;
using ActionCamera::CameraOrthoModel;

class CameraManualZoomTest : public CameraFixture {
protected:
    CameraOrthoModel model{*camera};
    CameraManualZoomModel zoom{model};
};

TEST_F(CameraManualZoomTest, ScrollingUpZoomsInAndDownZoomsOut) {
    const float notch = CameraManualZoomModel::kWheelNotchZoom;
    const struct {
        // Steps compound: two notches down from 7 give 7 × notch × notch.
        float scroll, expected;
    } cases[] = {{1, 7 / notch}, {-2, 7 * notch * notch}, {100, Cfg::MinZoom}, {-100, Cfg::MaxZoom}, {0, 7}};
    for (auto c : cases) {
        model.SetZoom(7);
        NextFrame();
        In().Wheel(c.scroll);
        zoom.Update(0.1f);
        EXPECT_NEAR(model.Zoom(), c.expected, 1e-4f) << c.scroll;
        // A notch is the same step in a long frame.
        model.SetZoom(7);
        // No NextFrame comes between the two updates, so the same wheel reading is applied again,
        // now with a frame five times as long.
        zoom.Update(0.5f);
        EXPECT_NEAR(model.Zoom(), c.expected, 1e-4f) << c.scroll;
    }
}

TEST_F(CameraManualZoomTest, TheWheelOverTheUiLeavesTheZoom) {
    CameraManualZoomModel overPanel{model, [](engine::Vec2 p) { return p.x > 1000; }};
    model.SetZoom(7);
    NextFrame();
    In().PointerMove(0, {1100, 300});
    In().Wheel(3);
    overPanel.Update(0.1f);
    EXPECT_FLOAT_EQ(model.Zoom(), 7);
    NextFrame();
    In().PointerMove(0, {500, 300});
    // The three notches turned over the panel are dropped, not saved up: one notch now gives
    // exactly one step.
    In().Wheel(1);
    overPanel.Update(0.1f);
    EXPECT_NEAR(model.Zoom(), 7 / CameraManualZoomModel::kWheelNotchZoom, 1e-4f);
}

TEST_F(CameraManualZoomTest, SpreadingTwoFingersZoomsInAndPinchingZoomsOut) {
    In().PointerDown(1, {700, 450});
    In().PointerDown(2, {900, 450});
    // A pinch compares two frames, so the fingers need a frame at rest before they move.
    NextFrame();
    // 200 px apart, now 220: spread by 20.
    In().PointerMove(1, {690, 450});
    In().PointerMove(2, {910, 450});
    zoom.Update(0.01f);
    EXPECT_NEAR(model.Zoom(), 7 - 20 * Cfg::ZoomSpeed * 0.01f, 1e-4f);
    NextFrame();
    // Back to 200 apart.
    In().PointerMove(1, {700, 450});
    In().PointerMove(2, {900, 450});
    zoom.Update(0.01f);
    EXPECT_NEAR(model.Zoom(), 7, 1e-4f);
    NextFrame();
    // The distance jumps from 200 to 900 pixels, and the large step ends at the clamp.
    In().PointerMove(1, {0, 450});
    zoom.Update(0.01f);
    EXPECT_FLOAT_EQ(model.Zoom(), Cfg::MinZoom);
}

TEST_F(CameraManualZoomTest, OneOrThreeFingersDoNotPinch) {
    In().PointerDown(1, {700, 450});
    NextFrame();
    In().PointerMove(1, {100, 450});
    zoom.Update(0.1f);
    EXPECT_FLOAT_EQ(model.Zoom(), 7);
    In().PointerDown(2, {900, 450});
    In().PointerDown(3, {1000, 450});
    // Three fingers are down from here on, so the 600-pixel move of one of them must not count as
    // a spread.
    NextFrame();
    In().PointerMove(2, {1500, 450});
    zoom.Update(0.1f);
    EXPECT_FLOAT_EQ(model.Zoom(), 7);
}

}  // namespace
}  // namespace camera_test
