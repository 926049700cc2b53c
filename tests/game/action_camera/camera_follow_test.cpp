/*
 * Checks how the stage camera follows a moving body and widens its view with that body's speed.
 * The follow model gives the rig a target and offset, and the zoom model sets the rig's lens.
 * Speed-driven zoom advances in followZoom.Update, while the rig moves the camera and reapplies
 * its lens in LateTick, so each test calls the one it measures. No frame loop runs; the tests pass
 * their own time steps.
 */
#include <cmath>

#include "camera_fixture.hpp"
#include "engine/physics/rigid_body.hpp"
#include "game/action_camera/camera_cm_follow_model.hpp"
#include "game/action_camera/camera_cm_ortho_model.hpp"
#include "game/action_camera/camera_dynamic_follow_zoom_model.hpp"
#include "game/action_camera/camera_follow_rig.hpp"

namespace camera_test {
namespace {

using namespace ActionCamera;

// The stage camera: a rig on the camera, its follow and zoom models, and a crane base as a dynamic body.
class StageCameraTest : public CameraFixture {
protected:
    // Members initialise in declaration order: the rig must exist before the models that hold it,
    // and followZoom comes after both models it joins.
    CameraFollowRig& rig = camera->Owner().AddComponent<CameraFollowRig>(CameraFollowRig::Settings{{0.5f, 0.5f}, 7});
    CameraCmOrthoModel model{*camera, rig};
    CameraCmFollowModel follow{rig};
    CameraDynamicFollowZoomModel followZoom{model, follow};
    engine::Entity& base = MakeBase();

    engine::Entity& MakeBase() {
        engine::Entity& e = Solid("base", {4, 2});
        e.AddComponent<engine::RigidBody>();
        return e;
    }
    void Drive(float speed) { base.GetComponent<engine::RigidBody>()->SetVelocity({speed, 0}); }
    void Run(float seconds, float dt) {
        // Rounded because the float quotient can land just under a whole number and truncation
        // would drop a step; 1 s at 0.02 gives 50 updates.
        for (int i = 0, n = int(std::lround(seconds / dt)); i < n; ++i) followZoom.Update(dt);
    }
};

TEST_F(StageCameraTest, DrivingFastWidensTheViewAndSlowingEasesItBackAfterAWait) {
    Drive(2);
    Run(1, 0.02f);
    EXPECT_FLOAT_EQ(model.Zoom(), 7) << "nothing is followed yet";

    follow.SetFollowTo(&base.GetTransform());
    Run(1, 0.02f);
    EXPECT_NEAR(model.Zoom(), 7.4f, 1e-4f) << "speed 2 for one second: + 2 × 0.2";
    EXPECT_EQ(followZoom.FollowedBody(), base.GetComponent<engine::RigidBody>());

    Drive(-10);  // either direction counts
    Run(1, 0.125f);
    EXPECT_NEAR(model.Zoom(), 9.4f, 1e-4f);

    Drive(0.5f);                                                         // below the fast speed
    // Each 0.125 s step eases by 0.625; the step after 7.525 would reach 6.9 and stops at the
    // default 7.
    const float expected[] = {9.4f, 9.4f, 8.775f, 8.15f, 7.525f, 7, 7};  // 0.25 s of waiting, then 5 per second
    for (float e : expected) {
        followZoom.Update(0.125f);
        EXPECT_NEAR(model.Zoom(), e, 1e-4f);
    }
    EXPECT_FLOAT_EQ(camera->OrthographicSize(), 7);
}

TEST_F(StageCameraTest, FollowZoomStopsAtTheLargestZoomAndEasesToTheSceneDefault) {
    follow.SetFollowTo(&base.GetTransform());
    model.SetDefZoom(9);
    // Unlimited, this would add 100 × 0.2 = 20 in one second.
    Drive(100);
    Run(1, 0.1f);
    EXPECT_FLOAT_EQ(model.Zoom(), Cfg::MaxZoom);
    Drive(0);
    Run(3, 0.1f);
    EXPECT_FLOAT_EQ(model.Zoom(), 9);
}

TEST_F(StageCameraTest, ZoomGoesThroughTheLensClamped) {
    model.SetZoom(20);
    EXPECT_FLOAT_EQ(model.Zoom(), Cfg::MaxZoom);
    EXPECT_FLOAT_EQ(rig.LensOrthographicSize(), Cfg::MaxZoom);
    rig.LateTick(0.02f);
    EXPECT_FLOAT_EQ(camera->OrthographicSize(), Cfg::MaxZoom) << "the rig keeps the lens it was given";
    // Set behind the rig's back, this 5 lasts until the next LateTick.
    camera->SetOrthographicSize(5);
    rig.LateTick(0.02f);
    EXPECT_FLOAT_EQ(camera->OrthographicSize(), Cfg::MaxZoom) << "the rig owns the lens";
}

TEST_F(StageCameraTest, TheRigJumpsToANewTargetThenEasesAfterIt) {
    follow.SetFollowTo(&base.GetTransform());
    follow.SetOffset({1, 3, 0});
    EXPECT_EQ(follow.Offset(), (engine::Vec3{1, 3, 0}));
    rig.LateTick(0.02f);
    // Base (4, 2) plus offset (1, 3); the camera keeps its own depth.
    EXPECT_EQ(model.RealPosition(), (engine::Vec3{5, 5, Cfg::DefZ}));

    base.GetTransform().SetPosition({14, 2, 0});
    rig.LateTick(0.5f);  // one damping time closes 1 - 1/e of the gap
    // The goal moves from x 5 to 15, so about 6.32 of the 10 is closed and x is near 11.32.
    const float closed = 10 * (1 - std::exp(-1.f));
    EXPECT_NEAR(model.RealPosition().x, 5 + closed, 1e-4f);
    EXPECT_NEAR(model.RealPosition().y, 5, 1e-4f);
    EXPECT_FLOAT_EQ(model.RealPosition().z, Cfg::DefZ);
    for (int i = 0; i < 100; ++i) rig.LateTick(0.1f);
    EXPECT_NEAR(model.RealPosition().x, 15, 1e-3f);
}

TEST_F(StageCameraTest, ADestroyedTargetIsForgotten) {
    follow.SetFollowTo(&base.GetTransform());
    Drive(5);
    followZoom.Update(0.1f);
    base.Destroy();
    scene.FlushDestroyQueue();
    EXPECT_EQ(follow.FollowTo(), nullptr);
    const engine::Vec3 before = model.RealPosition();
    // The drive added 5 × 0.2 × 0.1, so a reset to 7 would show.
    const float zoom = model.Zoom();
    followZoom.Update(0.1f);
    rig.LateTick(0.1f);
    EXPECT_EQ(followZoom.FollowedBody(), nullptr);
    EXPECT_EQ(model.RealPosition(), before);
    EXPECT_FLOAT_EQ(model.Zoom(), zoom);
}

TEST_F(StageCameraTest, BadRigSettingsAreRefused) {
    rig.SetLensOrthographicSize(-1);
    rig.SetLensOrthographicSize(NAN);
    // One bad component refuses the whole pair, so the valid 0 is not taken either.
    rig.SetDamping({-1, 0});
    rig.SetTrackedObjectOffset({INFINITY, 0, 0});
    EXPECT_FLOAT_EQ(rig.LensOrthographicSize(), 7);
    EXPECT_EQ(rig.Damping(), (engine::Vec2{0.5f, 0.5f}));
    EXPECT_EQ(rig.TrackedObjectOffset(), (engine::Vec3{0, 0, 0}));
}

}  // namespace
}  // namespace camera_test
