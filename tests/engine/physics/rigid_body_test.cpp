/*
 * Checks how a RigidBody and its Transform keep each other up to date. After a step a dynamic body
 * writes its pose to the transform; a write to the transform from outside moves the body, and
 * static and kinematic bodies are driven that way. Parents complicate this, since a body simulates
 * in world space while its transform is stored relative to the parent, so several tests move
 * parents and compare world poses. The others cover contact lists, refused input, inactive objects
 * and teardown.
 */
#include "engine/physics/rigid_body.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/log.hpp"
#include "engine/physics/hinge_joint.hpp"
#include "physics_fixture.hpp"

namespace physics_test {

class PhysicsBodies : public PhysicsFixture {};

TEST_F(PhysicsBodies, DynamicBodiesWriteTheirPoseAndExplicitWritesTeleport) {
    Entity& box = Box("box", {0, 10}, {1, 1});
    auto* rb = box.GetComponent<RigidBody>();
    rb->SetAngularVelocity(90);
    Steps(50);  // one second of free fall
    Vec3 p = box.GetTransform().Position();
    // The formula gives 5.095. Stepping at 0.02 s can end up to about 0.1 m lower than the exact
    // curve, which the tolerance allows for.
    EXPECT_NEAR(p.y, 10 - 0.5f * 9.81f, 0.15f);
    EXPECT_NEAR(rb->Velocity().y, -9.81f, 0.05f);
    EXPECT_NEAR(box.GetTransform().Angle(), rb->Angle(), 1e-3f);

    // A teleport keeps the velocities.
    box.GetTransform().SetPosition({3, 20, 0});
    Steps(1);
    EXPECT_NEAR(box.GetTransform().Position().x, 3, 1e-4f);
    // One step at about -9.81 m/s moves the box 0.2 m, and gravity adds 9.81 * 0.02 = 0.196 to the
    // speed. Had the teleport cleared the velocity, the box would hardly have moved.
    EXPECT_NEAR(box.GetTransform().Position().y, 20 - 0.2f, 0.02f);
    EXPECT_NEAR(rb->Velocity().y, -9.81f - 0.196f, 0.05f);
}

TEST_F(PhysicsBodies, BodyUnderAMovingBodyKeepsSimulatingInWorldSpace) {
    Entity& hook = Box("hook", {0, 5}, {0.5f, 0.5f});
    Entity& cargo = hook.CreateChild("cargo");
    cargo.GetTransform().SetLocalPosition({2, 0, 0});
    auto& cargoBody = cargo.AddComponent<RigidBody>();
    cargo.AddComponent<BoxCollider>(Vec2{0.5f, 0.5f});
    cargoBody.SetGravityScale(0);  // floats where it is while its parent falls
    // The hook falls about 4.9 m. To stay at (2, 5) in the world, the cargo's local position has
    // to be recomputed against its moving parent.
    Steps(50);
    EXPECT_LT(hook.GetTransform().Position().y, 1.f);
    EXPECT_NEAR(cargo.GetTransform().Position().x, 2, 1e-3f);
    EXPECT_NEAR(cargo.GetTransform().Position().y, 5, 1e-3f);

    // Kept-world reparenting changes only the bookkeeping.
    cargo.SetParent(nullptr, true);
    Steps(1);
    EXPECT_NEAR(cargo.GetTransform().Position().y, 5, 1e-3f);
}

TEST_F(PhysicsBodies, ExplicitWriteToAPlainParentMovesTheBodiesBelow) {
    Entity& crane = scene.CreateEntity("crane");
    Entity& part = crane.CreateChild("part");
    part.GetTransform().SetLocalPosition({1, 0, 0});
    auto& rb = part.AddComponent<RigidBody>();
    part.AddComponent<BoxCollider>();
    rb.SetGravityScale(0);
    // The crane has no body, so the part's body must notice a change further up. The offset (1, 0)
    // turned by 90 degrees becomes (0, 1), and added to (10, 3) it gives (10, 4).
    crane.GetTransform().SetPosition({10, 3, 0});
    crane.GetTransform().SetLocalAngle(90);
    Steps(1);
    EXPECT_NEAR(rb.Position().x, 10, 1e-4f);
    EXPECT_NEAR(rb.Position().y, 4, 1e-4f);
    EXPECT_NEAR(rb.Angle(), 90, 1e-3f);
}

TEST_F(PhysicsBodies, StaticAndKinematicBodiesFollowTheirTransform) {
    Entity& platform = Box("platform", {0, 0}, {4, 0.5f}, 1, BodyType::Kinematic);
    Entity& wall = Box("wall", {5, 0}, {0.5f, 4}, 1, BodyType::Static);
    Entity& crate = Box("crate", {0, 0.5f}, {0.5f, 0.5f});
    // The crate settles first, and its height is measured, so the lift below is checked against
    // where it really rests.
    Steps(20);
    float rest = crate.GetTransform().Position().y;
    for (int i = 1; i <= 20; ++i) {
        platform.GetTransform().SetPosition({0, 0.02f * float(i), 0});  // lifts 0.4 m
        Steps(1);
    }
    EXPECT_NEAR(crate.GetTransform().Position().y, rest + 0.4f, 0.03f);
    // The platform ends exactly where it was put: the crate's weight does not push a kinematic
    // body down.
    EXPECT_NEAR(platform.GetTransform().Position().y, 0.4f, 1e-5f);
    wall.GetTransform().SetPosition({-5, 0, 0});
    Steps(1);
    EXPECT_NEAR(wall.GetComponent<RigidBody>()->Position().x, -5, 1e-5f);

    // Made static at run time: it stops and stays.
    crate.GetComponent<RigidBody>()->SetVelocity({3, 3});
    crate.GetComponent<RigidBody>()->SetType(BodyType::Static);
    Vec3 before = crate.GetTransform().Position();
    Steps(10);
    EXPECT_NEAR(crate.GetTransform().Position().x, before.x, 1e-5f);
    EXPECT_NEAR(crate.GetTransform().Position().y, before.y, 1e-5f);
}

TEST_F(PhysicsBodies, ContactsReportPointsImpulsesAndTheOtherLayer) {
    int groundLayer = world.Layers().Add("CargoGround");
    Ground("ground", {0, -0.5f}, {10, 1}).SetLayer(groundLayer);
    Entity& crate = Box("crate", {0, 0.25f}, {1, 0.5f}, 4);
    crate.GetComponent<RigidBody>()->SetVelocity({2, 0});  // sliding: friction works
    Steps(3);
    // Starts with a leftover entry to show that GetContacts replaces the content of the list; had
    // it been kept, the loop would check it too and fail.
    std::vector<ContactInfo> contacts{ContactInfo{}};
    auto* rb = crate.GetComponent<RigidBody>();
    ASSERT_EQ(rb->GetContacts(contacts), 2);  // both bottom corners
    for (auto& c : contacts) {
        EXPECT_EQ(c.OtherLayer, groundLayer);
        EXPECT_EQ(c.Other->Owner().Name(), "ground");
        EXPECT_EQ(c.Own, crate.GetComponent<Collider>());
        EXPECT_NEAR(c.Point.y, 0, 0.02f);
        // The normal points from the crate toward the other collider, here straight down.
        EXPECT_NEAR(c.Normal.y, -1, 1e-3f);
        EXPECT_GT(c.NormalImpulse, 0);
        // Only nonzero is asked for, as the sign depends on the sliding direction.
        EXPECT_NE(c.TangentImpulse, 0);
    }
    // The second argument limits the number of contacts, although two exist.
    EXPECT_EQ(rb->GetContacts(contacts, 1), 1);
}

TEST_F(PhysicsBodies, NonFiniteInputNeverReachesBox2D) {
    // Both log settings are shared by the whole process, so they are put back at the end.
    Log::SetQuiet(true);
    Log::StartCapture();
    Entity& box = Box("box", {0, 0}, {1, 1}, 2);
    auto* rb = box.GetComponent<RigidBody>();
    rb->SetVelocity({NAN, 0});
    rb->SetAngularVelocity(INFINITY);
    rb->AddForce({1e30f, 0});  // finite, but would overflow once squared
    rb->AddForce({0, NAN});
    rb->SetMass(INFINITY);
    rb->SetMass(-1);
    box.GetComponent<BoxCollider>()->SetSize({NAN, 1});
    world.SetGravity({NAN, 0});
    box.GetTransform().SetPosition({NAN, 0, 0});
    Steps(5);
    // Both bad masses, the infinite and the negative one, must be refused and leave the value from
    // the builder.
    EXPECT_EQ(rb->Mass(), 2);
    EXPECT_TRUE(std::isfinite(rb->Position().x));
    EXPECT_TRUE(std::isfinite(rb->Velocity().x));
    EXPECT_TRUE(Log::HasLineContaining("not finite"));
    Log::StopCapture();
    Log::SetQuiet(false);
}

TEST_F(PhysicsBodies, ADeepChainOfBodiesUnderAMovedCarrierWritesEveryLevel) {
    // Registered first, hung in at the bottom later: the step must still write it after the bodies above it.
    Entity& floater = Box("floater", {4, 3}, {0.3f, 0.3f});
    floater.GetComponent<RigidBody>()->SetGravityScale(0);
    // Kinematic, so the loop below can drive the whole chain by moving this transform.
    Entity& carrier = Box("carrier", {0, 10}, {0.5f, 0.5f}, 1, BodyType::Kinematic);
    Entity& frame = carrier.CreateChild("frame");  // a plain object between bodies
    frame.GetTransform().SetLocalPosition({0.5f, 0, 0});
    frame.GetTransform().SetLocalAngle(-30);
    RigidBody* above = carrier.GetComponent<RigidBody>();
    Entity* parent = &frame;
    std::vector<Entity*> links;
    for (int i = 0; i < 3; ++i) {
        Entity& link = parent->CreateChild("link" + std::to_string(i));
        // Each link is 1 long and hinged at its left end, 0.5 from its centre. The first hinge
        // therefore sits on the frame's origin and each later one on the end of the link before.
        link.GetTransform().SetLocalPosition({i == 0 ? 0.5f : 1.f, 0, 0});
        link.AddComponent<RigidBody>();
        link.AddComponent<BoxCollider>(Vec2{1, 0.2f});
        HingeJoint::Settings s;
        s.ConnectedBody = above;
        s.Anchor = {-0.5f, 0};
        s.AutoConfigureConnectedAnchor = true;
        link.AddComponent<HingeJoint>(s);
        above = link.GetComponent<RigidBody>();
        parent = &link;
        links.push_back(&link);
    }
    Entity& lamp = links.back()->CreateChild("lamp");
    lamp.GetTransform().SetLocalPosition({0.5f, 0.1f, 0});
    Steps(5);
    // Keeps the world pose, so the floater does not jump but from now on hangs four levels below
    // the carrier's frame.
    floater.SetParent(links.back(), true);
    // Compares angles across full turns: 359 and -1 differ by 360, and the remainder makes that 0.
    auto angleGap = [](float a, float b) { return std::fabs(std::remainder(a - b, 360.f)); };
    for (int i = 1; i <= 40; ++i) {
        carrier.GetTransform().SetPosition({0.05f * float(i), 10, 0});
        // Over 40 steps the carrier moves 2 m and turns 80 degrees, so each parent pose changes
        // while the links swing.
        carrier.GetTransform().SetLocalAngle(2.f * float(i));
        Steps(1);
        // Each transform must match its own body. If a child were written before its parent, the
        // parent's later write would carry the child away from its body.
        for (Entity* e : {&carrier, links[0], links[1], links[2], &floater}) {
            SCOPED_TRACE(e->Name() + " at step " + std::to_string(i));
            const RigidBody& rb = *e->GetComponent<RigidBody>();
            EXPECT_NEAR(e->GetTransform().Position().x, rb.Position().x, 1e-4f);
            EXPECT_NEAR(e->GetTransform().Position().y, rb.Position().y, 1e-4f);
            EXPECT_LT(angleGap(e->GetTransform().Angle(), rb.Angle()), 1e-2f);
        }
        // What hangs below the last link (a drawing, say) is where that link's pose puts it.
        const RigidBody& last = *links.back()->GetComponent<RigidBody>();
        const float rad = last.Angle() * kDeg2Rad;
        // The lamp's offset (0.5, 0.1) turned by the link's angle: at 0 degrees it stays as it is,
        // at 90 it becomes (-0.1, 0.5).
        const Vec2 lampAt = last.Position() + Vec2{0.5f * std::cos(rad) - 0.1f * std::sin(rad),
                                                   0.5f * std::sin(rad) + 0.1f * std::cos(rad)};
        EXPECT_NEAR(lamp.GetTransform().Position().x, lampAt.x, 1e-4f);
        EXPECT_NEAR(lamp.GetTransform().Position().y, lampAt.y, 1e-4f);
        // Stops at the first bad step, as later ones would mostly repeat the same failure.
        if (HasFailure()) return;
    }
    EXPECT_GT(std::fabs(links.back()->GetTransform().Position().y - 10), 0.5f);  // the chain did swing
}

TEST_F(PhysicsBodies, InactiveObjectsLeaveTheSimulation) {
    Ground("ground", {0, -0.5f}, {10, 1});
    Entity& box = Box("box", {0, 2}, {0.5f, 0.5f});
    box.SetActive(false);
    // An active box would fall about 1.2 m in this half second.
    Steps(25);
    EXPECT_NEAR(box.GetTransform().Position().y, 2, 1e-5f);
    EXPECT_TRUE(world.OverlapPoint({0, 2}).empty());
    box.SetActive(true);
    // The drop of 1.75 m takes about 0.6 s, which leaves time to settle at half the box's height.
    Steps(50);
    EXPECT_NEAR(box.GetTransform().Position().y, 0.25f, 0.03f);
}

TEST_F(PhysicsBodies, SceneTeardownInAnyOrderIsSafe) {
    // The world first, then everything that pointed into it.
    {
        Scene s("teardown");
        auto& w = PhysicsWorld::Of(s);
        Entity& a = s.CreateEntity("a");
        a.AddComponent<RigidBody>();
        a.AddComponent<CircleCollider>();
        // The world sits on an entity of the scene, so it can be destroyed like any other; it goes
        // at the flush, while the body and collider on a live on.
        w.Owner().Destroy();
        s.FlushDestroyQueue();
        EXPECT_EQ(PhysicsWorld::Find(s), nullptr);
        // The component outlives the world but must have let go of its Box2D body, because that
        // memory went with the world. The end of this block then destroys the components without
        // one.
        EXPECT_EQ(a.GetComponent<RigidBody>()->B2Body(), nullptr);
    }
    // Bodies destroyed along with their colliders and joints in one frame.
    Entity& a = Box("a", {0, 0}, {1, 1});
    Entity& child = a.CreateChild("child");
    child.AddComponent<BoxCollider>();
    a.Destroy();
    EndFrame();
    Steps(2);
    EXPECT_EQ(world.BodyCount(), 1);  // only the world's own ground body is left
}

}  // namespace physics_test
