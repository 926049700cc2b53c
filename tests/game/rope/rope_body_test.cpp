// The rope body: where its bones go, how it hangs from its catch body, and how little it stretches under the
// load its kind is rated for.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/physics/circle_collider.hpp"
#include "engine/physics/distance_joint.hpp"
#include "engine/physics/hinge_joint.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/render/line_renderer.hpp"
#include "engine/scene/entity.hpp"
#include "engine/scene/scene.hpp"
#include "game/rope/rope_generation.hpp"
#include "game/rope/rope_view.hpp"
#include "game/rope/ropes_catalogue_loader.hpp"

namespace {

using engine::Vec3;
using Rope::PlanBones;

TEST(RopeBones, SpacingNeverAboveTheWantedAndCornersCutFromTheBoneThatPassed) {
    // Straight, length 2, default spacing: eight bones 2/7 apart from end to end.
    auto straight = PlanBones({{0, 0, 0}, {0, -2, 0}}, 0.25f);
    ASSERT_EQ(straight.Positions.size(), 8u);
    EXPECT_NEAR(straight.SegmentLength, 2.f / 7, 1e-6f);
    EXPECT_NEAR(straight.Positions.back().y, -2, 1e-5f);
    // Length 2.1: m = 9, spacing 0.2625.
    auto longer = PlanBones({{0, 0, 0}, {2.1f, 0, 0}}, 0.25f);
    EXPECT_NEAR(longer.SegmentLength, 0.2625f, 1e-6f);
    EXPECT_EQ(longer.Positions.size(), 9u);
    // Over a corner: bones run along the first leg, then on from the bone that passed the corner, each one
    // spacing from the one before.
    auto corner = PlanBones({{0, 0, 0}, {1, 0, 0}, {1, -2, 0}}, 0.25f);
    ASSERT_GT(corner.Positions.size(), 6u);
    for (size_t i = 1; i < corner.Positions.size(); ++i) {
        const Vec3 d = corner.Positions[i] - corner.Positions[i - 1];
        EXPECT_NEAR(std::sqrt(d.x * d.x + d.y * d.y), corner.SegmentLength, 1e-4f) << i;
    }
    EXPECT_LT(corner.Positions.back().y, -1.5f);
    // The floor: no longer than one spacing still makes a bone at each end; no length makes none.
    auto shortest = PlanBones({{0, 0, 0}, {0.1f, 0, 0}}, 0.25f);
    ASSERT_EQ(shortest.Positions.size(), 2u);
    EXPECT_NEAR(shortest.SegmentLength, 0.1f, 1e-6f);
    EXPECT_TRUE(PlanBones({{1, 1, 0}, {1, 1, 0}}, 0.25f).Positions.empty());
    EXPECT_TRUE(PlanBones({{1, 1, 0}}, 0.25f).Positions.empty());
    EXPECT_TRUE(PlanBones({{0, 0, 0}, {0, 5, 0}}, 0).Positions.empty());
}

class RopeBody : public ::testing::Test {
protected:
    engine::Scene scene{"rope-test"};
    engine::PhysicsWorld& world = engine::PhysicsWorld::Of(scene);
    std::unique_ptr<Rope::RopesStaticRepository> catalogue =
        std::move(Rope::RopesCatalogueLoader::LoadFromAssets(WINCHWORKS_SOURCE_ASSETS).Catalogue);

    engine::RigidBody& Drum(engine::Vec2 at, float radius) {
        engine::Entity& e = scene.CreateEntity("Drum");
        e.GetTransform().SetPosition({at.x, at.y, 0});
        auto& body = e.AddComponent<engine::RigidBody>(engine::BodyType::Kinematic);
        e.AddComponent<engine::CircleCollider>(radius);
        return body;
    }

    Rope::RopeView& Build(Rope::RopeType type, Rope::RopeSettings s) {
        engine::Entity& e = scene.CreateEntity("Rope");
        auto& rope = e.AddComponent<Rope::RopeView>(*catalogue->Get(type), std::move(s), nullptr);
        rope.Generate();
        return rope;
    }
};

TEST_F(RopeBody, HangsFromTheDrumsLeftWithLinksBetweenBonesAndAHookBelow) {
    ASSERT_NE(catalogue, nullptr);
    engine::RigidBody& drum = Drum({0, 5}, 0.3f);
    Rope::RopeSettings s;
    s.AttachTo = &drum;
    s.Path = {{-0.3f, 5, 0}, {-0.3f, 2, 0}};
    Rope::RopeView& rope = Build(Rope::RopeType::RopeStarter, s);
    const auto& bones = rope.Bones();
    ASSERT_GE(bones.size(), 2u);
    // The kind's wanted spacing of 0.5 over 3 units: m = 6 bones' worth, spaced 3 / 5.
    EXPECT_NEAR(rope.SegmentLength(), 0.6f, 1e-5f);
    EXPECT_EQ(bones[0]->DistJoint(), nullptr);
    auto* hinge = bones[0]->Owner().GetComponent<engine::HingeJoint>();
    ASSERT_NE(hinge, nullptr);
    EXPECT_EQ(hinge->ConnectedBody(), &drum);
    EXPECT_NEAR(hinge->ConnectedAnchor().x, -0.3f, 1e-6f);
    EXPECT_NEAR(hinge->ConnectedAnchor().y, 0, 1e-6f);
    for (size_t i = 1; i < bones.size(); ++i) {
        ASSERT_NE(bones[i]->DistJoint(), nullptr);
        EXPECT_EQ(bones[i]->DistJoint()->ConnectedBody(), &bones[i - 1]->Body());
    }
    ASSERT_NE(rope.Hook(), nullptr);
    EXPECT_LT(rope.Hook()->Body().Position().y, bones.back()->Body().Position().y);
    for (int i = 0; i < 100; ++i) world.Step(0.02f);
    rope.RefreshLine();
    ASSERT_EQ(rope.Lr()->PositionCount(), int(bones.size()));
    EXPECT_NEAR(rope.Lr()->GetPosition(int(bones.size()) - 1).y, bones.back()->Body().Position().y, 1e-5f);
    EXPECT_LT(rope.Stretch(), 0.03f);
    rope.Clear();
    EXPECT_TRUE(rope.Bones().empty());
    EXPECT_EQ(rope.Hook(), nullptr);
}

// Each kind with its rated load under the hook, on a 6-unit rope: hanging from a still catch body, and while
// the catch body drives off at 5 m/s², stops and drives back. Deterministic: fixed steps, no timing.
TEST_F(RopeBody, EveryKindCarriesItsRatedLoadStretchingAtMostThreePercent) {
    ASSERT_NE(catalogue, nullptr);
    for (Rope::RopeType type : Rope::kAllRopeTypes) {
        const Rope::RopeTemplate& kind = *catalogue->Get(type);
        engine::Scene local{"rope-stretch"};
        engine::PhysicsWorld& w = engine::PhysicsWorld::Of(local);
        engine::Entity& drumObject = local.CreateEntity("Drum");
        drumObject.GetTransform().SetPosition({0, 10, 0});
        auto& drum = drumObject.AddComponent<engine::RigidBody>(engine::BodyType::Kinematic);
        drumObject.AddComponent<engine::CircleCollider>(0.35f);
        Rope::RopeSettings s;
        s.RopeType = type;
        s.AttachTo = &drum;
        s.Path = {{-0.35f, 10, 0}, {-0.35f, 4, 0}};
        engine::Entity& ropeObject = local.CreateEntity("Rope");
        auto& rope = ropeObject.AddComponent<Rope::RopeView>(kind, s, nullptr);
        rope.Generate();
        ASSERT_NE(rope.Hook(), nullptr);
        // The rest of the rated load hangs on the hook.
        engine::Entity& cargoObject = local.CreateEntity("Cargo");
        const engine::Vec2 hookAt = rope.Hook()->Body().Position();
        cargoObject.GetTransform().SetPosition({hookAt.x, hookAt.y - 0.5f, 0});
        auto& cargo = cargoObject.AddComponent<engine::RigidBody>(engine::BodyType::Dynamic);
        cargo.SetMass(kind.RatedLoad - Rope::RopeHookView::kMass);
        cargoObject.AddComponent<engine::CircleCollider>(0.3f);
        engine::HingeJoint::Settings sling;
        sling.ConnectedBody = &rope.Hook()->Body();
        sling.Anchor = {0, 0.5f};
        cargoObject.AddComponent<engine::HingeJoint>(sling);

        float hanging = 0, driving = 0;
        for (int i = 0; i < 250; ++i) {  // 5 s hanging
            w.Step(0.02f);
            hanging = std::max(hanging, rope.Stretch());
        }
        // Drive: 5 m/s² up to 3 m/s, brake at 5 m/s², the same back, then stand.
        float v = 0, x = 0;
        const float dt = 0.02f;
        auto drive = [&](float accel, float until, bool up) {
            while (up ? v < until : v > until) {
                v = up ? std::min(until, v + accel * dt) : std::max(until, v - accel * dt);
                x += v * dt;
                drum.SetVelocity({v, 0});
                drumObject.GetTransform().SetPosition({x, 10, 0});
                w.Step(dt);
                driving = std::max(driving, rope.Stretch());
            }
            for (int i = 0; i < 25; ++i) {
                x += v * dt;
                drumObject.GetTransform().SetPosition({x, 10, 0});
                w.Step(dt);
                driving = std::max(driving, rope.Stretch());
            }
        };
        drive(5, 3, true);
        drive(5, 0, false);
        drive(5, -3, false);
        drive(5, 0, true);
        // The load went along and came back to hang below the drum again: the rope really carried it.
        const engine::Vec2 end = cargo.Position();
        EXPECT_TRUE(std::isfinite(end.x) && std::isfinite(end.y)) << ToString(type);
        EXPECT_NEAR(end.x, x - 0.35f, 1.5f) << ToString(type);
        EXPECT_LT(end.y, 4.f) << ToString(type);
        EXPECT_LE(hanging, 0.03f) << ToString(type) << " hanging";
        EXPECT_LE(driving, 0.03f) << ToString(type) << " driving";
        std::printf("%s: stretch hanging %.4f, driving %.4f\n", ToString(type).c_str(), hanging, driving);
    }
}

}  // namespace
