/*
 * Checks what the camera installers wire into a dependency container, by resolving the results and
 * driving them. The common installer supplies the camera, and one of three others then adds the
 * model for the garage, the stage or the menu. The fixture's tests install first, then call Build,
 * and only then resolve and tick. The scene container has a project container as parent, from
 * which shared bindings such as the grid are taken.
 */
#include "game/action_camera/camera_installer.hpp"
#include "game/action_camera/camera_manual_zoom_model.hpp"

#include "camera_fixture.hpp"
#include "engine/di/container.hpp"
#include "engine/physics/rigid_body.hpp"
#include "game/action_camera/camera_cm_ortho_model.hpp"
#include "game/action_camera/camera_follow_rig.hpp"
#include "game/action_camera/camera_mouse_interaction_view.hpp"
#include "game/action_camera/i_camera_follow_model.hpp"
#include "game/grid/grid_model.hpp"

namespace camera_test {
namespace {

using namespace ActionCamera;

TEST(CameraInstallerTest, MakesAMainCameraWhenTheSceneHasNone) {
    engine::Log::SetQuiet(true);
    engine::Scene scene("no-camera");
    // A container without a parent, resolved straight after Install, without Build or Initialize.
    engine::Container c;
    CameraInstaller::Install(scene, c);
    engine::Camera2D& camera = c.Resolve<engine::Camera2D>();
    EXPECT_EQ(engine::Camera2D::Main(scene), &camera);
    EXPECT_EQ(camera.Position(), (engine::Vec3{0, 0, Cfg::DefZ}));
    EXPECT_FLOAT_EQ(camera.OrthographicSize(), Cfg::DefZoom);
    EXPECT_EQ(&c.Resolve<CameraMouseInteractionView>().Owner(), &camera.Owner());
}

class CameraInstallersTest : public CameraFixture {
protected:
    engine::Container project{nullptr, "project"};
    engine::Container c{&project, "scene"};
    // The body runs before members and the base fixture are destroyed, so the container is
    // disposed while its parent, the scene and the camera still exist.
    ~CameraInstallersTest() override { c.Dispose(); }
    void Build() {
        c.Build();
        c.Initialize();
    }
};

TEST_F(CameraInstallersTest, TheGarageCameraPansZoomsAndKeepsToTheGrid) {
    project.BindSingle<Grid::GridModel>();
    CameraInstaller::Install(scene, c);
    CameraManufactureInstaller::Install(c);
    Build();
    EXPECT_EQ(&c.Resolve<engine::Camera2D>(), camera) << "the scene's own camera is used";
    ICameraModel& model = c.Resolve<ICameraModel>();
    // Both interfaces must lead to one object. The cast comes first because a base subobject can
    // have another address than the whole.
    EXPECT_EQ(static_cast<Dad::IScreenToWorldModel*>(&model), &c.Resolve<Dad::IScreenToWorldModel>());
    model.SetZoom(10);
    model.SetZoom(12);
    EXPECT_FLOAT_EQ(model.Zoom(), 10) << "the grid limits are in place";

    engine::Time().DeltaTime = 0.1f;
    // One notch divides the zoom by kWheelNotchZoom. The model is reached through the container's
    // Tick alone, so the change proves that the wiring works.
    In().Wheel(1);
    c.Tick();
    EXPECT_NEAR(model.Zoom(), 10 / ActionCamera::CameraManualZoomModel::kWheelNotchZoom, 1e-4f)
        << "the zoom model is ticked";
}

TEST_F(CameraInstallersTest, TheGarageFallsBackToTheStandardGrid) {
    CameraInstaller::Install(scene, c);
    CameraManufactureInstaller::Install(c);
    Build();
    ICameraModel& model = c.Resolve<ICameraModel>();
    model.SetPosition({100, 100, 0});
    // No grid is bound in either container here; the limit still comes out as for a half height of
    // 15, less the half view DefZoom.
    EXPECT_NEAR(model.RealPosition().y, 15 - Cfg::DefZoom, 1e-4f);
}

TEST_F(CameraInstallersTest, TheStageCameraFollowsThroughItsRig) {
    CameraInstaller::Install(scene, c);
    CameraConstructionInstaller::Install(scene, c);
    Build();
    auto* rig = camera->Owner().GetComponent<CameraFollowRig>();
    ASSERT_NE(rig, nullptr);
    EXPECT_EQ(&c.Resolve<CameraFollowRig>(), rig);
    ICameraModel& model = c.Resolve<ICameraModel>();
    EXPECT_NE(dynamic_cast<CameraCmOrthoModel*>(&model), nullptr);

    engine::Entity& base = Solid("base", {3, 1});
    base.AddComponent<engine::RigidBody>().SetVelocity({5, 0});
    // The target's speed of 5 widens the zoom by 5 × FollowZoomReact per second, here for 0.1 s.
    c.Resolve<ICameraFollowModel>().SetFollowTo(&base.GetTransform());
    engine::Time().DeltaTime = 0.1f;
    c.Tick();
    EXPECT_NEAR(model.Zoom(), Cfg::DefZoom + 5 * Cfg::FollowZoomReact * 0.1f, 1e-4f) << "the follow zoom is ticked";
    // The position arrives in a separate step: the rig is a component on the camera's entity, and
    // its LateTick is called by hand here.
    rig->LateTick(0.1f);
    EXPECT_EQ(model.WordlPosition(), (engine::Vec3{3, 1, 0}));
}

TEST_F(CameraInstallersTest, TheMenuCameraIsPlain) {
    CameraInstaller::Install(scene, c);
    CameraMainMenuInstaller::Install(c);
    Build();
    ICameraModel& model = c.Resolve<ICameraModel>();
    model.SetZoom(11);
    EXPECT_FLOAT_EQ(camera->OrthographicSize(), 11);
}

}  // namespace
}  // namespace camera_test
