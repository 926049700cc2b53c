/*
 * Checks the model that sets an orthographic camera's zoom and position. A zoom request is first
 * clamped, then shown to the filters, then applied to the camera and announced unless it is
 * silent. Positions are placed at the camera's fixed depth, and screen points are mapped back to
 * the plane z = 0. The fixture records the announcements, so the tests can tell a silent or
 * rejected change from an announced one.
 */
#include "game/action_camera/camera_ortho_model.hpp"

#include <cmath>
#include <vector>

#include "camera_fixture.hpp"

namespace camera_test {
namespace {

using ActionCamera::CameraOrthoModel;

class CameraOrthoModelTest : public CameraFixture {
protected:
    CameraOrthoModel model{*camera};
    std::vector<float> zooms;
    std::vector<engine::Vec3> positions;
    // The handlers write to the vectors above, which must therefore be built before the
    // subscriptions and destroyed after them.
    engine::Subscription onZoom = model.OnZoomChanged.Subscribe([this](float z) { zooms.push_back(z); });
    engine::Subscription onPos = model.OnPositionChanged.Subscribe([this](engine::Vec3 p) { positions.push_back(p); });
};

TEST_F(CameraOrthoModelTest, ZoomIsClampedToTheConfiguredRangeAndAnnounced) {
    const std::pair<float, float> cases[] = {{3, Cfg::MinZoom}, {20, Cfg::MaxZoom}, {8.5f, 8.5f}, {-1, Cfg::MinZoom}};
    for (auto [asked, expected] : cases) {
        model.SetZoom(asked);
        EXPECT_FLOAT_EQ(model.Zoom(), expected) << asked;
        EXPECT_FLOAT_EQ(camera->OrthographicSize(), expected) << asked;
        EXPECT_FLOAT_EQ(zooms.back(), expected) << asked;
    }
    model.SetZoom(6, true);
    EXPECT_FLOAT_EQ(model.Zoom(), 6);
    EXPECT_EQ(zooms.size(), 4u) << "a silent change is not announced";
}

TEST_F(CameraOrthoModelTest, BadNumbersChangeNothing) {
    model.SetZoom(9);
    // NaN fails every comparison, so a clamp alone would let it through.
    model.SetZoom(std::nanf(""));
    // Infinity is not clamped to MaxZoom; the request is dropped and nothing is announced.
    model.SetZoom(INFINITY);
    model.SetPosition({NAN, 1, 0});
    EXPECT_FLOAT_EQ(model.Zoom(), 9);
    EXPECT_EQ(zooms.size(), 1u);
    EXPECT_TRUE(positions.empty());
    EXPECT_EQ(model.RealPosition(), (engine::Vec3{0, 0, Cfg::DefZ}));
}

TEST_F(CameraOrthoModelTest, TheLastFilterDecidesAndARefusalIsStillAnnounced) {
    model.SetZoom(8);
    std::vector<float> seen;
    auto first = model.OnZoomChangeFilter.Subscribe([&](float z) {
        seen.push_back(z);
        return z + 1;
    });
    // Filters do not feed each other: this one gets the clamped request, not the first one's z +
    // 1. Its answer counts because it subscribed last, and returning the current zoom acts as a
    // veto.
    auto keep = model.OnZoomChangeFilter.Subscribe([&](float z) {
        seen.push_back(z);
        return model.Zoom();
    });
    model.SetZoom(30);
    EXPECT_EQ(seen, (std::vector<float>{Cfg::MaxZoom, Cfg::MaxZoom})) << "filters see the clamped request";
    EXPECT_FLOAT_EQ(model.Zoom(), 8);
    EXPECT_FLOAT_EQ(zooms.back(), 8);
    keep.Reset();
    model.SetZoom(6);
    // The remaining filter turns 6 into 6 + 1.
    EXPECT_FLOAT_EQ(model.Zoom(), 7) << "with the veto gone the first filter decides";
    first.Reset();
    model.SetZoom(6);
    EXPECT_FLOAT_EQ(model.Zoom(), 6);
}

TEST_F(CameraOrthoModelTest, PositionsSitAtTheCameraDepth) {
    model.SetPosition({3, -2, 5});
    // The requested z of 5 is ignored: the camera keeps its depth, and the world position reports
    // z as 0.
    EXPECT_EQ(model.RealPosition(), (engine::Vec3{3, -2, Cfg::DefZ}));
    EXPECT_EQ(model.WordlPosition(), (engine::Vec3{3, -2, 0}));
    ASSERT_EQ(positions.size(), 1u);
    EXPECT_EQ(positions[0], (engine::Vec3{3, -2, Cfg::DefZ}));
    model.SetPosition({1, 1, 0}, true);
    EXPECT_EQ(positions.size(), 1u);
    EXPECT_EQ(model.WordlPosition(), (engine::Vec3{1, 1, 0}));
}

TEST_F(CameraOrthoModelTest, ScreenPointsMapOntoTheGroundPlane) {
    model.SetPosition({2, 1, 0});
    model.SetZoom(5);  // 900 px for 10 units: 90 px per unit
    EXPECT_EQ(model.ScreenToWorldPoint({800, 450, 0}), (engine::Vec3{2, 1, 0}));
    // 90 pixels right and 90 up of the centre are one unit each, so (2, 1) becomes (3, 2); the 7
    // has no influence.
    EXPECT_EQ(model.ScreenToWorldPoint({890, 360, 7}), (engine::Vec3{3, 2, 0}));
}

TEST_F(CameraOrthoModelTest, DefaultZoomFallsBackToTheConfiguredOne) {
    EXPECT_FLOAT_EQ(model.DefZoom(), Cfg::DefZoom);
    model.SetDefZoom(9);
    EXPECT_FLOAT_EQ(model.DefZoom(), 9);
    // A negative value is ignored and leaves 9 in place, whereas 0 clears the override.
    model.SetDefZoom(-3);
    EXPECT_FLOAT_EQ(model.DefZoom(), 9);
    model.SetDefZoom(0);
    EXPECT_FLOAT_EQ(model.DefZoom(), Cfg::DefZoom);
}

}  // namespace
}  // namespace camera_test
