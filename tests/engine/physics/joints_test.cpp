#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "engine/physics/distance_joint.hpp"
#include "engine/physics/fixed_joint.hpp"
#include "engine/physics/hinge_joint.hpp"
#include "engine/physics/spring_joint.hpp"
#include "engine/physics/wheel_joint.hpp"
#include "physics_fixture.hpp"

namespace physics_test {

constexpr float g = 9.81f;

class PhysicsJoints : public PhysicsFixture {
protected:
    // The rope model: `bones` balls (mass 1, radius 0.1, 0.25 apart) on rigid distance joints, bone 0 hinged to a
    // static anchor at (x, 10), and an end mass hinged to the last bone. Returns the links, top first.
    std::vector<DistanceJoint*> Rope(float x, int bones, float endMass) {
        Entity& anchor = Box("anchor", {x, 10}, {0.2f, 0.2f}, 1, BodyType::Static);
        RigidBody* prev = nullptr;
        std::vector<DistanceJoint*> links;
        for (int i = 0; i < bones; ++i) {
            Entity& bone = Ball("bone", {x, 10 - 0.25f * float(i + 1)}, 0.1f, 1);
            if (prev) {
                DistanceJoint::Settings s;
                s.ConnectedBody = prev;
                links.push_back(&bone.AddComponent<DistanceJoint>(s));
            } else {
                HingeJoint::Settings s;
                s.ConnectedBody = anchor.GetComponent<RigidBody>();
                s.AutoConfigureConnectedAnchor = true;
                bone.AddComponent<HingeJoint>(s);
            }
            prev = bone.GetComponent<RigidBody>();
        }
        Entity& end = Box("end", prev->GetTransform().Position().xy(), {0.2f, 0.2f}, endMass);
        HingeJoint::Settings s;
        s.ConnectedBody = prev;
        end.AddComponent<HingeJoint>(s);
        return links;
    }
};

TEST_F(PhysicsJoints, HangingLoadsReadTheirWeightOnTheDistanceJoints) {
    // A single 3 kg mass on a distance joint to a world point.
    Entity& mass = Ball("mass", {-5, 8}, 0.2f, 3);
    DistanceJoint::Settings single;
    single.ConnectedAnchor = {-5, 10};
    auto& link = mass.AddComponent<DistanceJoint>(single);
    EXPECT_NEAR(link.Distance(), 2, 1e-5f);
    auto shortRope = Rope(0, 5, 2);
    auto longRope = Rope(3, 40, 2);
    Steps(500);
    EXPECT_NEAR(link.ReactionForce().Magnitude(), 3 * g, 0.03f * 3 * g);
    // The top link carries every bone below it and the end mass; the force acts on the upper body, downwards.
    EXPECT_NEAR(shortRope.front()->ReactionForce().Magnitude(), (4 + 2) * g, 0.03f * 6 * g);
    EXPECT_LT(shortRope.front()->ReactionForce().y, 0);
    EXPECT_NEAR(longRope.front()->ReactionForce().Magnitude(), (39 + 2) * g, 0.03f * 41 * g);
    EXPECT_NEAR(longRope.back()->ReactionForce().Magnitude(), (1 + 2) * g, 0.05f * 3 * g);
    // Rigid: the rope hardly stretches once settled.
    float length = 10 - longRope.back()->Owner().GetTransform().Position().y;
    EXPECT_NEAR(length, 40 * 0.25f, 0.01f * 10);
}

TEST_F(PhysicsJoints, HingeLimitsAreNormalisedAndHold) {
    Entity& arm = Box("arm", {1, 5}, {2, 0.2f}, 1);
    HingeJoint::Settings s;
    s.Anchor = {-1, 0};
    s.AutoConfigureConnectedAnchor = true;  // pinned to the world where it is
    s.UseLimits = true;
    s.LowerAngle = 20;  // given the wrong way round, as content may
    s.UpperAngle = -30;
    auto& hinge = arm.AddComponent<HingeJoint>(s);
    EXPECT_EQ(hinge.LowerAngle(), -30);
    EXPECT_EQ(hinge.UpperAngle(), 20);
    // Gravity swings the arm clockwise. The joint angle is the connected side's (here the world's) relative to
    // the owner, so it grows as the arm turns clockwise, and the upper limit stops it.
    Steps(100);
    EXPECT_NEAR(hinge.JointAngle(), 20, 1.5f);
    EXPECT_NEAR(arm.GetTransform().Angle(), -20, 1.5f);
}

TEST_F(PhysicsJoints, MotorSpeedsAreInDegreesPerSecond) {
    world.SetGravity({0, 0});
    Entity& base = Box("base", {0, 0}, {1, 1}, 1, BodyType::Static);
    Entity& disc = Ball("disc", {0, 0}, 0.5f, 1);
    HingeJoint::Settings hs;
    hs.ConnectedBody = disc.GetComponent<RigidBody>();
    hs.UseMotor = true;
    hs.MotorSpeed = 90;
    auto& hinge = base.AddComponent<HingeJoint>(hs);

    Entity& chassis = Box("chassis", {5, 0}, {2, 0.5f}, 5, BodyType::Static);
    Entity& wheel = Ball("wheel", {5.5f, -0.5f}, 0.3f, 1);
    WheelJoint::Settings ws;
    ws.ConnectedBody = wheel.GetComponent<RigidBody>();
    ws.Anchor = {0.5f, -0.5f};
    ws.UseMotor = true;
    ws.MotorSpeed = -180;  // clockwise
    auto& axle = chassis.AddComponent<WheelJoint>(ws);
    Steps(50);
    EXPECT_NEAR(disc.GetComponent<RigidBody>()->AngularVelocity(), 90, 1);
    EXPECT_NEAR(hinge.JointSpeed(), 90, 1);
    EXPECT_NEAR(wheel.GetComponent<RigidBody>()->AngularVelocity(), -180, 2);
    EXPECT_NEAR(axle.JointSpeed(), -180, 2);
    hinge.SetMotorSpeed(-45);
    Steps(10);
    EXPECT_NEAR(disc.GetComponent<RigidBody>()->AngularVelocity(), -45, 1);
}

TEST_F(PhysicsJoints, SpringToAWorldPointRestsAtItsCreationLengthPlusTheSag) {
    Entity& weight = Ball("weight", {0, 4}, 0.2f, 2);
    SpringJoint::Settings s;
    s.ConnectedAnchor = {0, 5};  // no connected body: a world point
    s.Frequency = 2;
    s.DampingRatio = 1;
    auto& spring = weight.AddComponent<SpringJoint>(s);
    EXPECT_FALSE(spring.HasConnectedBody());
    EXPECT_NEAR(spring.Distance(), 1, 1e-5f);
    Steps(300);
    // k = m (2 pi f)^2, so the sag is g / (2 pi f)^2 = 6.2 cm below the rest length.
    float sag = g / std::pow(2 * 3.14159265f * 2, 2.f);
    EXPECT_NEAR(weight.GetTransform().Position().y, 4 - sag, 0.01f);
    EXPECT_NEAR(spring.ReactionForce().Magnitude(), 2 * g, 0.05f * 2 * g);
}

TEST_F(PhysicsJoints, FixedJointKeepsTheAssembledPose) {
    Entity& a = Box("a", {0, 2}, {1, 1}, 1);
    Entity& b = Box("b", {1, 2.5f}, {1, 0.2f}, 1);
    b.GetTransform().SetAngle(30);
    JointSettings s;
    s.ConnectedBody = b.GetComponent<RigidBody>();
    a.AddComponent<FixedJoint>(s);
    a.GetComponent<RigidBody>()->SetAngularVelocity(200);
    Steps(30);
    Vec2 offset = a.GetTransform().InverseTransformPoint(b.GetTransform().Position().xy());
    EXPECT_NEAR(offset.x, 1, 0.02f);
    EXPECT_NEAR(offset.y, 0.5f, 0.02f);
    EXPECT_NEAR(b.GetTransform().Angle() - a.GetTransform().Angle(), 30, 1);
}

TEST_F(PhysicsJoints, JointsAreListedInOrderAndDieWithTheirBodies) {
    Entity& a = Box("a", {0, 2}, {1, 1}, 1);
    Entity& b = Box("b", {2, 2}, {1, 1}, 1);
    Entity& c = Box("c", {4, 2}, {1, 1}, 1);
    DistanceJoint::Settings toB;
    toB.ConnectedBody = b.GetComponent<RigidBody>();
    auto& first = a.AddComponent<DistanceJoint>(toB);
    HingeJoint::Settings toC;
    toC.ConnectedBody = c.GetComponent<RigidBody>();
    toC.AutoConfigureConnectedAnchor = true;
    auto& second = a.AddComponent<HingeJoint>(toC);
    EXPECT_EQ(Joint::OnObject(a), (std::vector<Joint*>{&first, &second}));

    b.Destroy();
    EndFrame();
    EXPECT_FALSE(first.IsAlive());
    EXPECT_EQ(first.ConnectedBody(), nullptr);
    EXPECT_EQ(first.ReactionForce().Magnitude(), 0);
    EXPECT_TRUE(second.IsAlive());

    second.Destroy();  // gone from the world at once, the component at the end of the frame
    EXPECT_FALSE(second.IsAlive());
    EndFrame();
    EXPECT_EQ(Joint::OnObject(a), (std::vector<Joint*>{&first}));
    Steps(5);  // nothing dangles
}

TEST_F(PhysicsJoints, BadSetUpIsRefusedWithoutReachingBox2D) {
    Log::SetQuiet(true);
    Entity& loose = scene.CreateEntity("loose");  // no body anywhere
    auto& orphan = loose.AddComponent<HingeJoint>();
    EXPECT_FALSE(orphan.IsAlive());
    Entity& a = Box("a", {0, 0}, {1, 1});
    DistanceJoint::Settings self;
    self.ConnectedBody = a.GetComponent<RigidBody>();
    EXPECT_FALSE(a.AddComponent<DistanceJoint>(self).IsAlive());
    HingeJoint::Settings nan;
    nan.Anchor = {NAN, 0};
    EXPECT_FALSE(a.AddComponent<HingeJoint>(nan).IsAlive());
    auto& ok = a.AddComponent<HingeJoint>();
    ok.SetMotorSpeed(INFINITY);
    ok.SetLimits(NAN, 1);
    EXPECT_EQ(ok.MotorSpeed(), 0);
    Steps(3);
    Log::SetQuiet(false);
}

}  // namespace physics_test
