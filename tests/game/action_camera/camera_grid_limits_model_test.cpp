/*
 * Checks that limits attached to a camera model keep the zoom and the visible rectangle within a
 * grid. The limits are built on the model and then act by themselves: the tests call SetZoom and
 * SetPosition on the model and read the corrected values back from it. Zoom is half the view's
 * height in world units, so half its width is zoom × width / height. The camera centre may leave
 * the origin by the grid's half size minus the view's.
 */
#include "game/action_camera/camera_grid_limits_model.hpp"

#include <algorithm>
#include <string>

#include "camera_fixture.hpp"
#include "game/action_camera/camera_ortho_model.hpp"

namespace camera_test {
namespace {

using ActionCamera::CameraGridLimitsModel;
using ActionCamera::CameraOrthoModel;

// The standard 40 × 30 grid (half size 20 × 15) seen on a 16:9 screen.
class CameraGridLimitsTest : public CameraFixture {
protected:
    Grid::GridModel grid;
    CameraOrthoModel model{*camera};
    CameraGridLimitsModel limits{model, grid};
};

TEST_F(CameraGridLimitsTest, ZoomsAsWideOrTallAsTheGridAreRefused) {
    model.SetZoom(10);
    EXPECT_FLOAT_EQ(model.Zoom(), 10) << "10 × 16/9 ≈ 17.8 < 20";
    float announced = 0;
    // Subscribed after the accepted 10, so a 10 heard here can come only from the refused 12.
    auto s = model.OnZoomChanged.Subscribe([&](float z) { announced = z; });
    model.SetZoom(12);
    EXPECT_FLOAT_EQ(model.Zoom(), 10) << "12 × 16/9 ≈ 21.3 ≥ 20";
    EXPECT_FLOAT_EQ(announced, 10) << "the refusal is still announced";
    // 11.2 × 16/9 ≈ 19.9 is just below 20, so the model takes it.
    model.SetZoom(11.2f);
    EXPECT_FLOAT_EQ(model.Zoom(), 11.2f);
}

TEST_F(CameraGridLimitsTest, TheViewIsKeptOnTheGrid) {
    model.SetZoom(10);
    // At zoom 10 half the view is about 17.8 × 10, which leaves 20 − 17.8 ≈ 2.2 sideways and 15 −
    // 10 = 5 up and down. The third case lies within both and stays as asked.
    const struct {
        engine::Vec3 asked, expected;
    } cases[] = {
        {{100, 100, 0}, {20 - 10 * 16.f / 9.f, 5, Cfg::DefZ}},
        {{-100, -7, 0}, {-(20 - 10 * 16.f / 9.f), -5, Cfg::DefZ}},
        {{1, 2, 0}, {1, 2, Cfg::DefZ}},
    };
    for (auto& c : cases) {
        model.SetPosition(c.asked);
        EXPECT_NEAR(model.RealPosition().x, c.expected.x, 1e-4f) << c.asked.ToString();
        EXPECT_NEAR(model.RealPosition().y, c.expected.y, 1e-4f) << c.asked.ToString();
        EXPECT_FLOAT_EQ(model.RealPosition().z, Cfg::DefZ);
    }
    // Zooming out at the edge pulls the camera in.
    model.SetPosition({100, 100, 0});
    model.SetZoom(5);
    // At zoom 11 the room shrinks to 20 − 19.6 ≈ 0.4 and 15 − 11 = 4, less than the (2.2, 5) where
    // the camera stood.
    model.SetZoom(11);
    EXPECT_NEAR(model.RealPosition().x, 20 - 11 * 16.f / 9.f, 1e-4f);
    EXPECT_NEAR(model.RealPosition().y, 4, 1e-4f);
}

TEST_F(CameraGridLimitsTest, CorrectionsAreSilent) {
    int moves = 0;
    auto s = model.OnPositionChanged.Subscribe([&](engine::Vec3) { ++moves; });
    // The limits pull 100 back during this call, and listeners must not hear that as a second
    // move.
    model.SetPosition({100, 0, 0});
    EXPECT_EQ(moves, 1);
}

TEST_F(CameraGridLimitsTest, AViewWiderThanTheGridStaysCentred) {
    model.SetZoom(10);
    camera->SetOutputSize(3000, 900);  // the window was widened: 10 × 3.33 > 20
    // Sideways the room is negative, 20 − 33.3, so x goes to the centre; y still has 15 − 10 = 5
    // and keeps its 3.
    model.SetPosition({6, 3, 0});
    EXPECT_FLOAT_EQ(model.RealPosition().x, 0);
    EXPECT_FLOAT_EQ(model.RealPosition().y, 3);
}

TEST_F(CameraGridLimitsTest, AViewTallerThanTheGridSitsAtTheOrigin) {
    Grid::GridModel small{{12, 8}};  // half size 6 × 4: every allowed zoom is taller
    CameraOrthoModel m{*camera};
    CameraGridLimitsModel l{m, small};
    m.SetPosition({3, 3, 0});
    EXPECT_EQ(m.RealPosition(), (engine::Vec3{0, 0, Cfg::DefZ}));
}

TEST_F(CameraGridLimitsTest, EveryEdgeCellReachesTheClearViewAtEveryZoomAndWindowSize) {
    // The garage's UI: the parts panel along the right edge, the pause button's column at the left.
    CameraGridLimitsModel::ScreenMargins margins;
    CameraOrthoModel m{*camera};
    // The margins come through a function, so the values that the loop stores after construction
    // take effect.
    CameraGridLimitsModel l{m, grid, [&] { return margins; }};
    const struct { int w, h; } sizes[] = {{800, 600}, {1280, 720}, {1920, 1080}, {1024, 768}};
    for (auto sz : sizes) {
        camera->SetOutputSize(sz.w, sz.h);
        // The UI scales by the tighter side: 800 × 600 gives min(0.625, 0.83) = 0.625, hence
        // margins of 60 and 207.5 pixels.
        const float s = std::min(sz.w / 1280.f, sz.h / 720.f);
        margins = {96 * s, 332 * s, 0, 0};
        for (float zoom : {Cfg::MinZoom, 8.f, Cfg::MaxZoom}) {
            m.SetZoom(zoom);
            const std::string what =
                std::to_string(sz.w) + "x" + std::to_string(sz.h) + " zoom " + std::to_string(m.Zoom());
            // Pushed as far as it goes each way, the grid's edge reaches the clear part of the screen.
            m.SetPosition({1000, 0, 0});
            EXPECT_LE(ScreenOf({20, 0}).x, float(sz.w) - margins.Right + 0.5f) << what << ": last column";
            m.SetPosition({-1000, 0, 0});
            EXPECT_GE(ScreenOf({-20, 0}).x, margins.Left - 0.5f) << what << ": first column";
            m.SetPosition({0, 1000, 0});
            EXPECT_GE(ScreenOf({0, 15}).y, -0.5f) << what << ": top row";
            m.SetPosition({0, -1000, 0});
            EXPECT_LE(ScreenOf({0, -15}).y, float(sz.h) + 0.5f) << what << ": bottom row";
            // And never further: the grid still fills the clear view when it is wider than that.
            m.SetPosition({1000, 0, 0});
            const float clearW = float(sz.w) - margins.Left - margins.Right;
            // A grid narrower than the clear view cannot fill it, so the check is skipped then. At
            // 800 × 600 and zoom 8 a unit is 37.5 pixels, and the 1500-pixel grid far exceeds the
            // 532.5 clear ones.
            if (clearW < 40 * camera->PixelsPerUnit()) {
                EXPECT_GE(ScreenOf({20, 0}).x, float(sz.w) - margins.Right - 0.5f) << what;
            }
        }
    }
}

TEST_F(CameraGridLimitsTest, DisposedLimitsNoLongerApply) {
    limits.Dispose();
    model.SetZoom(12);
    model.SetPosition({100, 0, 0});
    EXPECT_FLOAT_EQ(model.Zoom(), 12);
    EXPECT_FLOAT_EQ(model.RealPosition().x, 100);
}

}  // namespace
}  // namespace camera_test
