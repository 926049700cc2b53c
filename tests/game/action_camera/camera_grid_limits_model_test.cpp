#include "game/action_camera/camera_grid_limits_model.hpp"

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
    auto s = model.OnZoomChanged.Subscribe([&](float z) { announced = z; });
    model.SetZoom(12);
    EXPECT_FLOAT_EQ(model.Zoom(), 10) << "12 × 16/9 ≈ 21.3 ≥ 20";
    EXPECT_FLOAT_EQ(announced, 10) << "the refusal is still announced";
    model.SetZoom(11.2f);
    EXPECT_FLOAT_EQ(model.Zoom(), 11.2f);
}

TEST_F(CameraGridLimitsTest, TheViewIsKeptOnTheGrid) {
    model.SetZoom(10);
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
    model.SetZoom(11);
    EXPECT_NEAR(model.RealPosition().x, 20 - 11 * 16.f / 9.f, 1e-4f);
    EXPECT_NEAR(model.RealPosition().y, 4, 1e-4f);
}

TEST_F(CameraGridLimitsTest, CorrectionsAreSilent) {
    int moves = 0;
    auto s = model.OnPositionChanged.Subscribe([&](engine::Vec3) { ++moves; });
    model.SetPosition({100, 0, 0});
    EXPECT_EQ(moves, 1);
}

TEST_F(CameraGridLimitsTest, AViewWiderThanTheGridStaysCentred) {
    model.SetZoom(10);
    camera->SetOutputSize(3000, 900);  // the window was widened: 10 × 3.33 > 20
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

TEST_F(CameraGridLimitsTest, DisposedLimitsNoLongerApply) {
    limits.Dispose();
    model.SetZoom(12);
    model.SetPosition({100, 0, 0});
    EXPECT_FLOAT_EQ(model.Zoom(), 12);
    EXPECT_FLOAT_EQ(model.RealPosition().x, 100);
}

}  // namespace
}  // namespace camera_test
