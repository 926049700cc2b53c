/*
 * Checks the physics world from the outside: the events it sends, the layers and ignored pairs
 * that filter contacts, the overlap queries and the repeatability of a run. The event tests share
 * one pattern: objects with an EventLog are built, the world is stepped, and the list of lines is
 * compared, so missing, doubled and misplaced events all show up. The layer tests judge filtering
 * by whether a box rests on its ground or falls through it. The determinism test builds its own
 * scene twice and compares hashes of the final state.
 */
#include "engine/physics/physics_world.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>

#include "engine/physics/hinge_joint.hpp"
#include "engine/physics/polygon_collider.hpp"
#include "physics_fixture.hpp"

namespace physics_test {

using Lines = std::vector<std::string>;

class PhysicsEvents : public PhysicsFixture {};

TEST_F(PhysicsEvents, CollisionEnterArrivesOnceAfterTheStepWithImpactVelocityAndPoint) {
    Lines lines;
    Entity& ground = Ground("ground", {0, -0.5f}, {10, 1});
    Entity& ball = Ball("ball", {0, 2}, 0.25f);
    auto& groundLog = ground.AddComponent<EventLog>(lines);
    auto& ballLog = ball.AddComponent<EventLog>(lines);
    Steps(100);  // falls 1.75 m, lands, settles
    // The ball rests on the ground for many steps after landing, so an enter sent again for a
    // lasting contact would show up here.
    ASSERT_EQ(lines, (Lines{"ground collision-enter ball", "ball collision-enter ground"}));

    // Falling ~1.75 m: about sqrt(2 g h) = 5.9 m/s at impact. "Other relative to self", opposite for each side.
    Vec2 seenByBall = ballLog.LastEnter.RelativeVelocity;
    Vec2 seenByGround = groundLog.LastEnter.RelativeVelocity;
    // The velocity is the other's minus one's own: the ground is at rest and the ball falls at
    // -5.9, so the ball sees 0 - (-5.9) = +5.9.
    EXPECT_NEAR(seenByBall.y, 5.9f, 0.4f);
    EXPECT_NEAR(seenByBall.x, 0, 1e-3f);
    EXPECT_NEAR(seenByGround.y, -seenByBall.y, 1e-4f);
    ASSERT_FALSE(ballLog.LastEnter.Contacts.empty());
    EXPECT_NEAR(ballLog.LastEnter.Contacts[0].Point.y, 0, 0.05f);
    EXPECT_NEAR(ballLog.LastEnter.Contacts[0].Normal.y, -1, 1e-3f);  // from the ball toward the ground
    EXPECT_NEAR(groundLog.LastEnter.Contacts[0].Normal.y, 1, 1e-3f);
    EXPECT_EQ(&ballLog.LastEnter.OtherEntity(), &ground);

    // Lifting it away (a teleport) ends the contact: one exit each, after the enters.
    ball.GetTransform().SetPosition({0, 5, 0});
    Steps(2);
    EXPECT_EQ(lines, (Lines{"ground collision-enter ball", "ball collision-enter ground", "ground collision-exit ball",
                            "ball collision-exit ground"}));
}

TEST_F(PhysicsEvents, TriggerEnterStayExitInOrderOncePerFixedStep) {
    Lines lines;
    Entity& area = Ground("area", {0, 0}, {1, 1});
    area.GetComponent<BoxCollider>()->SetTrigger(true);
    area.AddComponent<EventLog>(lines, true);
    Entity& ball = Ball("ball", {-2, 0}, 0.1f);
    // Without gravity the ball keeps to y = 0 and crosses the area in a straight line.
    ball.GetComponent<RigidBody>()->SetGravityScale(0);
    ball.GetComponent<RigidBody>()->SetVelocity({5, 0});  // 0.1 m per step: ~12 steps inside
    // Sixty steps of 0.1 m carry the ball from x = -2 to about 4. It has left the area once its
    // centre passes 0.5 + 0.1 = 0.6, so the exit is surely in the list.
    Steps(60);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines.front(), "area trigger-enter ball");
    EXPECT_EQ(lines.back(), "area trigger-exit ball");
    // Everything between the first and last line must be a stay. Writing i + 1 < size avoids
    // subtracting from an unsigned size.
    for (size_t i = 1; i + 1 < lines.size(); ++i) EXPECT_EQ(lines[i], "area trigger-stay ball") << i;
    // Inside for (1 + 0.2) / 0.1 = 12 steps, give or take one at each edge; one stay per step, not per sub-step.
    EXPECT_NEAR(double(lines.size() - 2), 11.0, 1.5);
}

TEST_F(PhysicsEvents, ObjectDestroyedInAHandlerGetsNoFurtherEventsAndNoExit) {
    Lines lines;
    Entity& area = Ground("area", {0, 0}, {2, 2});
    area.GetComponent<BoxCollider>()->SetTrigger(true);
    auto& areaLog = area.AddComponent<EventLog>(lines);
    // Two objects enter in the same step; the handler destroys each one it sees.
    Entity& a = Ball("a", {0, 1.2f}, 0.1f);
    Entity& b = Ball("b", {0.5f, 1.2f}, 0.1f);
    // Destroy only marks the object. The collider and its owner remain valid for the rest of the
    // dispatch and are removed in EndFrame, which is why a and b can still be read below but not
    // after it.
    areaLog.Then = [](const std::string& what, Collider& other) {
        if (what == "trigger-enter") other.Owner().Destroy();
    };
    // The balls' lower edges start 0.1 m above the area, a fall of roughly 7 steps, so ten are
    // enough for both to enter. They enter in the same step, so the order of the two lines is left
    // open.
    Steps(10);
    using ::testing::UnorderedElementsAre;
    EXPECT_THAT(lines, UnorderedElementsAre("area trigger-enter a", "area trigger-enter b"));
    EXPECT_TRUE(a.IsDestroying() && b.IsDestroying());
    EndFrame();  // the bodies go now: Box2D ends their contacts, and those exits are dropped
    Steps(5);
    // Still the two enters: neither the removal nor the later steps may add a line.
    EXPECT_EQ(lines.size(), 2u);
    EXPECT_EQ(world.OverlapCircle({0, 0}, 3).size(), 1u);  // only the area itself is left
}

TEST_F(PhysicsEvents, ChangesMadeInAHandlerReportTheirExitsInTheSameDispatch) {
    Lines lines;
    Entity& ground = Ground("ground", {0, -0.5f}, {10, 1});
    Entity& ball = Ball("ball", {0, 0.3f}, 0.25f);
    ground.AddComponent<EventLog>(lines);
    auto& ballLog = ball.AddComponent<EventLog>(lines);
    // Switching the own collider off at once (not deferred) ends the contact while events are being delivered.
    ballLog.Then = [&ball](const std::string& what, Collider&) {
        if (what == "collision-enter") ball.GetComponent<CircleCollider>()->SetEnabled(false);
    };
    // The gap of 0.05 m closes in about 5 steps. With its collider off the ball then drops through
    // the ground, and no second enter may appear in the steps that remain. The ball still hears
    // its own exit, although its collider is already disabled.
    Steps(20);
    EXPECT_EQ(lines, (Lines{"ground collision-enter ball", "ball collision-enter ground", "ground collision-exit ball",
                            "ball collision-exit ground"}));
}

TEST_F(PhysicsEvents, ReshapingKeepsTheContactUntilTheShapesPartForReal) {
    Lines lines;
    Entity& ground = Ground("ground", {0, -0.5f}, {10, 1});
    ground.AddComponent<EventLog>(lines);
    // The lower edge lies exactly on the ground's top: 0.5 - 1 / 2 = 0.
    Entity& door = Box("door", {0, 0.5f}, {1, 1}, 1);
    Steps(20);
    ASSERT_EQ(lines, (Lines{"ground collision-enter door"}));
    // A door leaf resized on every tween step, rescaled, made static and back: one contact all along.
    auto& box = *door.GetComponent<BoxCollider>();
    for (int i = 0; i < 10; ++i) {
        // The width grows from 1 to 1.9 while the height stays 1, so the lower edge never leaves
        // the ground and no exit is due.
        box.SetSize({1 + 0.1f * float(i), 1});
        Steps(1);
    }
    // Only the width is halved; the height, and with it the contact, stays as it was.
    door.GetTransform().SetLocalScale({0.5f, 1, 1});
    Steps(2);
    // Box2D makes no contacts between two static bodies, so this switch could end the one with the
    // ground. Both changes come before the next step, and the log must show neither an exit nor a
    // second enter.
    door.GetComponent<RigidBody>()->SetType(BodyType::Static);
    door.GetComponent<RigidBody>()->SetType(BodyType::Dynamic);
    Steps(2);
    EXPECT_EQ(lines, (Lines{"ground collision-enter door"}));
    // Shrunk to nothing, it no longer touches: that exit does come, once.
    box.SetSize({0, 0});
    Steps(3);
    // The steps after the exit must not repeat it.
    EXPECT_EQ(lines, (Lines{"ground collision-enter door", "ground collision-exit door"}));
}

TEST_F(PhysicsEvents, AColliderOfManyPiecesEntersOnce) {
    Lines lines;
    Entity& ground = Ground("ground", {0, -0.5f}, {10, 1});
    ground.AddComponent<EventLog>(lines);
    Entity& u = scene.CreateEntity("u");
    u.GetTransform().SetPosition({0, 0.6f, 0});
    u.AddComponent<RigidBody>().SetMass(2);
    // A "U": concave, so it is split into several convex pieces, two of which land at once.
    auto& poly = u.AddComponent<PolygonCollider>(std::vector<Vec2>{
        {-1, -0.5f}, {-0.6f, -0.5f}, {-0.6f, 0.2f}, {0.6f, 0.2f}, {0.6f, -0.5f}, {1, -0.5f}, {1, 0.5f}, {-1, 0.5f}});
    // Checks the test's own premise: with a single piece, one enter would prove nothing about
    // merging pieces.
    ASSERT_GT(poly.ShapeCount(), 1);
    // The legs start 0.1 m above the ground and land within the first steps; the rest of the time
    // would reveal extra enters or exits while the U settles.
    Steps(60);
    EXPECT_EQ(lines, (Lines{"ground collision-enter u"}));
}

TEST_F(PhysicsEvents, KinematicTriggerMeetsStaticTrigger) {
    Lines lines;
    Entity& checkpoint = Ground("checkpoint", {3, 0}, {1, 4});
    checkpoint.GetComponent<BoxCollider>()->SetTrigger(true);
    checkpoint.AddComponent<EventLog>(lines);
    // Box2D by itself creates no contact between a kinematic and a static body, so this pair tests
    // that the world reports such overlaps all the same.
    Entity& bounds = Box("bounds", {0, 0}, {1, 1}, 1, BodyType::Kinematic);
    bounds.GetComponent<BoxCollider>()->SetTrigger(true);
    bounds.AddComponent<EventLog>(lines);
    // Moved by its transform every step, as a follower of the crane would be.
    for (int i = 0; i < 60; ++i) {
        // The box moves from x = 0 to 5.9. With half widths of 0.5 each, the two overlap while
        // their centres are less than 1 apart, so from about x = 2 to x = 4: one enter and one
        // exit for each side.
        bounds.GetTransform().SetPosition({0.1f * float(i), 0, 0});
        Steps(1);
    }
    EXPECT_EQ(lines, (Lines{"checkpoint trigger-enter bounds", "bounds trigger-enter checkpoint",
                            "checkpoint trigger-exit bounds", "bounds trigger-exit checkpoint"}));
    // It is still kinematic to the game, and gravity does not pull it.
    EXPECT_EQ(bounds.GetComponent<RigidBody>()->Type(), BodyType::Kinematic);
    EXPECT_NEAR(bounds.GetTransform().Position().y, 0, 1e-5f);
}

class PhysicsLayersMatrix : public PhysicsFixture {};

TEST_F(PhysicsLayersMatrix, MatrixAndPairIgnoringDecideWhatCollides) {
    int cargo = world.Layers().Add("Cargo");
    int ground = world.Layers().Add("Ground");
    int shatters = world.Layers().Add("Shatters");
    world.Layers().SetCollides(shatters, ground, false);
    // The boxes in turn: a layer that collides, a layer switched off against the ground in the
    // matrix, a colliding layer whose pair is ignored, and layer 0, which is Default and has no
    // rule set.
    struct Case {
        int boxLayer;
        bool ignorePair;
        bool rests;
    } cases[] = {{cargo, false, true}, {shatters, false, false}, {cargo, true, false}, {0, false, true}};
    float x = 0;
    std::vector<std::pair<Entity*, bool>> boxes;
    for (auto& c : cases) {
        Entity& g = Ground("ground", {x, -0.5f}, {1, 1});
        g.SetLayer(ground);
        Entity& b = Box("box", {x, 0.3f}, {0.5f, 0.5f});
        b.SetLayer(c.boxLayer);
        // Applies to these two colliders only; the first case uses the same layers and must still
        // rest.
        if (c.ignorePair) world.IgnoreCollision(*b.GetComponent<Collider>(), *g.GetComponent<Collider>());
        boxes.push_back({&b, c.rests});
        // Each case has its own ground, 1 wide and 3 apart, so a box cannot land on a neighbour's.
        x += 3;
    }
    // One second of free fall is about 4.9 m, so a box that passes through ends far below -1,
    // while a resting one sits at half its height, 0.25.
    Steps(50);
    for (size_t i = 0; i < boxes.size(); ++i) {
        float y = boxes[i].first->GetTransform().Position().y;
        if (boxes[i].second)
            EXPECT_NEAR(y, 0.25f, 0.03f) << "case " << i;
        else
            EXPECT_LT(y, -1.f) << "case " << i;
    }
}

TEST_F(PhysicsLayersMatrix, LayerChangesAndRestoredPairsTakeEffectAtTheNextStep) {
    int ground = world.Layers().Add("Ground");
    int broken = world.Layers().Add("RopeBoneBroken");
    world.Layers().SetCollides(broken, ground, false);
    Entity& g = Ground("ground", {0, -0.5f}, {4, 1});
    g.SetLayer(ground);
    Entity& box = Box("box", {0, 0.3f}, {0.5f, 0.5f});
    auto& bc = *box.GetComponent<Collider>();
    auto& gc = *g.GetComponent<Collider>();
    Steps(20);
    EXPECT_NEAR(box.GetTransform().Position().y, 0.25f, 0.03f);

    world.IgnoreCollision(bc, gc);
    // Asked with the colliders in the opposite order: an ignored pair has no direction.
    EXPECT_TRUE(world.IsIgnoringCollision(gc, bc));
    // 15 steps are 0.3 s, a fall of about 0.44 m, which takes the box from 0.25 to roughly -0.19.
    Steps(15);
    EXPECT_LT(box.GetTransform().Position().y, 0.f);  // falling through
    world.IgnoreCollision(bc, gc, false);
    box.GetTransform().SetPosition({0, 0.3f, 0});
    // A teleport keeps the velocity, so the speed gained while falling has to be cleared by hand.
    box.GetComponent<RigidBody>()->SetVelocity({});
    Steps(20);
    EXPECT_NEAR(box.GetTransform().Position().y, 0.25f, 0.03f);

    box.SetLayer(broken);  // refiltered through Scene::OnLayerChanged
    // Half a second of fall is about 1.2 m, from 0.25 to roughly -1, so the limit of -0.5 leaves
    // room.
    Steps(25);
    EXPECT_LT(box.GetTransform().Position().y, -0.5f);
}

TEST(PhysicsLayersTable, NamesMatrixAndJsonRoundTrip) {
    PhysicsLayers layers;
    EXPECT_EQ(layers.IndexOf("Default"), 0);
    // Default already holds index 0, so these names get 1 to 6 in this order.
    for (const char* n : {"Cargo", "Ground", "CargoGround", "Crane", "RopeBoneBroken", "Shatters"}) layers.Add(n);
    EXPECT_EQ(layers.Add("Cargo"), 1);  // known names keep their index
    layers.SetCollides(layers.IndexOf("Shatters"), layers.IndexOf("Crane"), false);
    // Read with the layers swapped: one call to SetCollides sets both directions.
    EXPECT_FALSE(layers.Collides(layers.IndexOf("Crane"), layers.IndexOf("Shatters")));
    // Cargo is 1 and Ground is 2, so the mask is 2 | 4 = 6.
    EXPECT_EQ(layers.Mask({"Cargo", "Ground"}), (1u << 1) | (1u << 2));

    std::string error;
    auto back = PhysicsLayers::FromJson(layers.ToJson(), error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->ToJson(), layers.ToJson());

    // The rules broken, in order: the first layer must be Default, names must be unique, ignore
    // pairs must use known names, unknown keys are refused, and the root must be an object. Each
    // must give no result and an error text.
    const char* bad[] = {R"({"layers": ["Cargo"]})", R"({"layers": ["Default", "A", "A"]})",
                         R"({"layers": ["Default"], "ignore": [["Default", "Nope"]]})",
                         R"({"layers": ["Default"], "colour": 1})", R"([1, 2])"};
    for (const char* text : bad) {
        error.clear();
        EXPECT_FALSE(PhysicsLayers::FromJson(nlohmann::json::parse(text), error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
    PhysicsLayers full;
    // Starts at 1 because Default takes the first place; the loop fills the table exactly, and the
    // next new name gets -1.
    for (int i = 1; i < PhysicsLayers::kMaxLayers; ++i) full.Add("L" + std::to_string(i));
    EXPECT_EQ(full.Add("One too many"), -1);
}

class PhysicsQueries : public PhysicsFixture {};

TEST_F(PhysicsQueries, OverlapsHonourLayerMaskCountAndIncludeTriggers) {
    int ground = world.Layers().Add("Ground");
    Entity& g = Ground("ground", {0, -0.5f}, {10, 1});
    g.SetLayer(ground);
    Entity& trigger = Ground("trigger", {0, 1}, {1, 1});
    trigger.GetComponent<BoxCollider>()->SetTrigger(true);
    Ball("ball", {3, 1}, 0.5f);

    // Sorted by name so that the checks do not depend on the order in which hits are found.
    auto names = [](const std::vector<Collider*>& hits) {
        std::vector<std::string> out;
        for (auto* c : hits) out.push_back(c->Owner().Name());
        std::sort(out.begin(), out.end());
        return out;
    };
    using Names = std::vector<std::string>;
    EXPECT_EQ(names(world.OverlapPoint({0, 1})), Names{"trigger"});
    EXPECT_EQ(names(world.OverlapPoint({0, -0.5f})), Names{"ground"});
    EXPECT_TRUE(world.OverlapPoint({0, 3}).empty());
    // This box covers x from -0.5 to 3.5 and y from -0.1 to 1.1: it dips into the ground, whose
    // top is at 0, and reaches both the trigger and the ball, which begin at y = 0.5.
    EXPECT_EQ(names(world.OverlapBox({1.5f, 0.5f}, {4, 1.2f}, 0)), (Names{"ball", "ground", "trigger"}));
    EXPECT_EQ(names(world.OverlapBox({1.5f, 0.5f}, {4, 1.2f}, 0, 1u << ground)), Names{"ground"});
    // The same box hits three colliders, so a limit of 2 must cut the result short.
    EXPECT_EQ(world.OverlapBox({1.5f, 0.5f}, {4, 1.2f}, 0, kAllLayers, 2).size(), 2u);
    // A thin box turned 90 degrees reaches the trigger above but not the ball beside it.
    EXPECT_EQ(names(world.OverlapBox({0, 2.2f}, {2, 0.1f}, 90)), Names{"trigger"});
    // The ball's top is at y = 1.5, a distance of 0.6 from the query's centre: radius 0.7 reaches
    // it, 0.5 does not.
    EXPECT_EQ(names(world.OverlapCircle({3, 2.1f}, 0.7f)), Names{"ball"});
    EXPECT_EQ(names(world.OverlapCircle({3, 2.1f}, 0.5f)), Names{});
    // Bad input gives nothing rather than reaching Box2D.
    EXPECT_TRUE(world.OverlapCircle({NAN, 0}, 1).empty());
    EXPECT_TRUE(world.OverlapBox({0, 0}, {INFINITY, 1}, 0).empty());
}

namespace {

// Builds a scene of its own on each call, with fixed numbers only, so nothing carries over from
// one run to the next. Returns the hash of the state after 150 steps, or 3 seconds.
uint64_t RunScene() {
    Scene scene("determinism");
    PhysicsWorld& world = PhysicsWorld::Of(scene);
    Entity& ground = scene.CreateEntity("ground");
    ground.GetTransform().SetPosition({0, -0.5f, 0});
    ground.AddComponent<BoxCollider>(Vec2{20, 1});
    for (int i = 0; i < 12; ++i) {
        Entity& e = scene.CreateEntity("box");
        // Shifted, tilted and increasingly heavy boxes collapse into a disordered pile, with many
        // contacts whose order of solving could change the result.
        e.GetTransform().SetPosition({0.13f * float(i % 3), 0.6f * float(i) + 0.5f, 0});
        e.GetTransform().SetLocalAngle(7.f * float(i));
        e.AddComponent<RigidBody>().SetMass(1 + 0.5f * float(i));
        e.AddComponent<BoxCollider>(Vec2{0.5f, 0.5f});
    }
    Entity* prev = nullptr;
    for (int i = 0; i < 10; ++i) {
        Entity& bone = scene.CreateEntity("bone");
        bone.GetTransform().SetPosition({-4 + 0.25f * float(i), 4, 0});
        auto& rb = bone.AddComponent<RigidBody>();
        bone.AddComponent<CircleCollider>(0.1f);
        HingeJoint::Settings s;
        // The first bone has no body to connect to; each later one is hinged to the bone before
        // it.
        s.ConnectedBody = prev ? prev->GetComponent<RigidBody>() : nullptr;
        s.AutoConfigureConnectedAnchor = true;
        // Half the spacing of 0.25, so each hinge sits midway between two neighbours.
        s.Anchor = {-0.125f, 0};
        bone.AddComponent<HingeJoint>(s);
        (void)rb;
        prev = &bone;
    }
    for (int i = 0; i < 150; ++i) world.Step(0.02f);
    return world.StateHash();
}

}  // namespace

TEST(PhysicsDeterminism, SameInputsGiveTheSameState) {
    uint64_t first = RunScene();
    EXPECT_EQ(RunScene(), first);
    // Guards against a hash that is the same for any world, which would satisfy the check above.
    EXPECT_NE(first, PhysicsWorld().StateHash());  // the hash does see the bodies
}

}  // namespace physics_test
