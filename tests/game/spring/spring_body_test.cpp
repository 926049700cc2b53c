// The spring body between two plain bodies: it settles from a stretch without gaining energy at every kind's
// stiffness, it shows its load from white to red, and at its strength it breaks into loose rope pieces hung
// from the bodies it joined.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

#include "engine/core/clock.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/distance_joint.hpp"
#include "engine/physics/hinge_joint.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/physics/spring_joint.hpp"
#include "engine/render/line_renderer.hpp"
#include "engine/scene/entity.hpp"
#include "engine/scene/scene.hpp"
#include "game/config/tag_helper.hpp"
#include "game/rope/rope_view.hpp"
#include "game/rope/ropes_catalogue_loader.hpp"
#include "game/spring/damp.hpp"
#include "game/spring/spring_look.hpp"
#include "game/spring/spring_view.hpp"
#include "game/spring/springs_catalogue_loader.hpp"
#include "game/storage/dad_spring.hpp"

namespace {

using engine::Vec2;

class SpringBody : public ::testing::Test {
protected:
    std::unique_ptr<Spring::SpringsStaticRepository> springs =
        std::move(Spring::SpringsCatalogueLoader::LoadFromAssets(WINCHWORKS_SOURCE_ASSETS).Catalogue);
    std::unique_ptr<Rope::RopesStaticRepository> ropes =
        std::move(Rope::RopesCatalogueLoader::LoadFromAssets(WINCHWORKS_SOURCE_ASSETS).Catalogue);
    engine::Clock clock;  // the springs' game time, set by each test
    int sparks = 0;       // bursts at the cuts of broken springs
    float lastSparkForce = 0;

    void SetUp() override {
        ASSERT_NE(springs, nullptr);
        ASSERT_NE(ropes, nullptr);
    }

    static engine::RigidBody& Body(engine::Scene& scene, const char* name, Vec2 at, float mass,
                                   engine::BodyType type = engine::BodyType::Dynamic) {
        engine::Entity& e = scene.CreateEntity(name);
        e.GetTransform().SetPosition({at.x, at.y, 0});
        auto& body = e.AddComponent<engine::RigidBody>(type);
        if (type == engine::BodyType::Dynamic) body.SetMass(mass);
        e.AddComponent<engine::BoxCollider>(Vec2{0.5f, 0.5f});
        return body;
    }

    Spring::SpringView& Build(engine::Scene& scene, const Spring::SpringTemplate& kind, Spring::SpringSettings s) {
        engine::Entity& e = scene.CreateEntity("Spring");
        Spring::SpringBreakServices breaking;
        breaking.Sparks = [this](engine::Vec3, Vec2 force) {
            ++sparks;
            lastSparkForce = force.Magnitude();
        };
        return e.AddComponent<Spring::SpringView>(kind, s, ropes.get(), breaking, &clock);
    }
};

// Kinetic energy of both bodies plus the spring's own (k from the joint's frequency and the bodies' masses).
float Energy(const engine::RigidBody& a, const engine::RigidBody& b, float rest, float frequency) {
    const float ma = a.Mass(), mb = b.Mass();
    const float m = ma * mb / (ma + mb);
    const float w = 2 * std::numbers::pi_v<float> * frequency;
    const float k = m * w * w;
    const float x = (b.Position() - a.Position()).Magnitude() - rest;
    return 0.5f * ma * a.Velocity().SqrMagnitude() + 0.5f * mb * b.Velocity().SqrMagnitude() + 0.5f * k * x * x;
}

TEST_F(SpringBody, EveryKindReleasedFromATenPercentStretchSettlesWithoutGainingEnergy) {
    // Every kind, and a template that sets nothing (0.7 and 40 Hz).
    std::vector<Spring::SpringTemplate> kinds;
    for (Spring::SpringType type : Spring::kAllSpringTypes) kinds.push_back(*springs->Get(type));
    kinds.push_back({});
    kinds.back().SpringType = Spring::SpringType::Spring1;
    for (const Spring::SpringTemplate& kind : kinds) {
        const Spring::SpringType type = kind.SpringType;
        engine::Scene scene{"spring-stability"};
        engine::PhysicsWorld& world = engine::PhysicsWorld::Of(scene);
        world.SetGravity({0, 0});
        world.SetSubSteps(4);
        // A boom and a tower: unequal, as the parts a spring joins are.
        engine::RigidBody& a = Body(scene, "A", {0, 0}, 6);
        engine::RigidBody& b = Body(scene, "B", {2, 0}, 3);
        Spring::SpringView& spring = Build(scene, kind, Spring::SpringSettings::ForDesign(type, a, {0, 0}, b, {2, 0}));
        ASSERT_NE(spring.Joint(), nullptr);
        EXPECT_NEAR(spring.Joint()->Distance(), 2, 1e-5f);
        EXPECT_FLOAT_EQ(spring.Joint()->Frequency(), kind.Frequency);
        EXPECT_FLOAT_EQ(spring.Joint()->DampingRatio(), kind.DampingRatio);
        // Released from 10 % stretch.
        b.Owner().GetTransform().SetPosition({2.2f, 0, 0});
        world.Step(0.02f);
        const float start = Energy(a, b, 2, kind.Frequency);
        ASSERT_GT(start, 0);
        float highest = start;
        for (int i = 0; i < 150; ++i) {  // 3 s
            world.Step(0.02f);
            highest = std::max(highest, Energy(a, b, 2, kind.Frequency));
        }
        const float end = Energy(a, b, 2, kind.Frequency);
        EXPECT_LE(highest, start * 1.01f) << ToString(type);
        EXPECT_LT(end, start * 1e-3f) << ToString(type);
        EXPECT_NEAR((b.Position() - a.Position()).Magnitude(), 2, 0.01f) << ToString(type);
        std::printf("%s: %.0f Hz, energy %.4g J at release, %.3g J after 3 s\n", ToString(type).c_str(), kind.Frequency,
                    start, end);
    }
}

// The first body hangs a weight under a fixed top body (the connected body), so the joint's reaction is the
// weight once it has settled.
struct Hanging {
    engine::Scene scene{"spring-strength"};
    engine::PhysicsWorld& world = engine::PhysicsWorld::Of(scene);
    engine::RigidBody* top = nullptr;
    engine::RigidBody* weight = nullptr;
};

TEST_F(SpringBody, LoadTintsTheLineFromWhiteToRedAndAtItsStrengthTheSpringBreaksIntoHangingRopePieces) {
    for (Spring::SpringType type : Spring::kAllSpringTypes) {
        Spring::SpringTemplate kind = *springs->Get(type);
        kind.Strength = 200;
        Hanging h;
        h.world.SetGravity({0, -10});
        h.top = &Body(h.scene, "Top", {0, 5}, 0, engine::BodyType::Kinematic);
        h.weight = &Body(h.scene, "Weight", {0, 3}, 15);
        clock.Time = 0;
        Spring::SpringView& spring =
            Build(h.scene, kind, Spring::SpringSettings::ForDesign(type, *h.weight, {0, 3.25f}, *h.top, {0, 4.75f}));
        clock.Time = 100;  // past the grace time
        // Settled under 15 kg × 10 m/s²: a reaction of 150 against a strength of 200.
        for (int i = 0; i < 250; ++i) {
            h.world.Step(0.02f);
            spring.CheckStrength();
        }
        ASSERT_FALSE(spring.IsBroken()) << ToString(type);
        EXPECT_NEAR(spring.LastLoad(), 0.75f, 0.01f) << ToString(type);
        const engine::Color strain = spring.StrainColor();
        EXPECT_NEAR(strain.r, 1, 1e-6f);
        EXPECT_NEAR(strain.g, 0.25f, 0.01f) << ToString(type);
        EXPECT_NEAR(strain.b, 0.25f, 0.01f) << ToString(type);
        // The line and both loops are drawn in that colour (times the wire's own).
        const engine::Color line = spring.Lr()->StartColor();
        EXPECT_NEAR(line.g / kind.Look.Color.g, 0.25f, 0.01f) << ToString(type);
        EXPECT_NEAR(spring.Loop(0)->Color().g, line.g, 1e-6f);
        EXPECT_NEAR(spring.Loop(1)->Color().b, line.b, 1e-6f);
        // The line follows the anchors.
        spring.Redraw();
        EXPECT_NEAR(spring.Lr()->GetPosition(0).y, h.weight->Position().y + 0.25f, 1e-3f);
        EXPECT_NEAR(spring.Lr()->GetPosition(1).y, 4.75f, 1e-4f);

        // 20 kg pulls 200: it breaks, with a burst of sparks at each cut between two pieces.
        sparks = 0;
        const Vec2 anchorsBefore[2] = {spring.Joint()->WorldAnchor(), spring.Joint()->WorldConnectedAnchor()};
        h.weight->SetMass(20);
        h.weight->SetVelocity({0, -0.01f});  // wakes it: a settled body sleeps
        for (int i = 0; i < 50 && !spring.IsBroken(); ++i) {
            h.world.Step(0.02f);
            spring.CheckStrength();
        }
        ASSERT_TRUE(spring.IsBroken()) << ToString(type);
        EXPECT_TRUE(spring.Controller()->IsDead());
        EXPECT_EQ(spring.Joint(), nullptr);
        const auto& pieces = spring.Pieces();
        ASSERT_TRUE(pieces.size() == 3 || pieces.size() == 4) << ToString(type) << " " << pieces.size();
        EXPECT_EQ(sparks, int(pieces.size()) - 1);
        EXPECT_NEAR(lastSparkForce, 100, 1e-3f);
        // Piece 0 hangs from the connected (top) body at its anchor; the last is hinged to the first body.
        const Rope::RopeView& first = *pieces.front();
        const Rope::RopeView& last = *pieces.back();
        ASSERT_FALSE(first.Bones().empty());
        auto* hang = first.Bones().front()->Owner().GetComponent<engine::HingeJoint>();
        ASSERT_NE(hang, nullptr);
        EXPECT_EQ(hang->ConnectedBody(), h.top);
        EXPECT_NEAR(hang->ConnectedAnchor().y, -0.25f, 1e-4f);
        auto* hinge = last.Bones().back()->Owner().GetComponent<engine::HingeJoint>();
        ASSERT_NE(hinge, nullptr);
        EXPECT_EQ(hinge->ConnectedBody(), h.weight);
        EXPECT_NEAR(hinge->ConnectedAnchor().y, 0.25f, 1e-4f);
        for (const Rope::RopeView* piece : pieces) {
            EXPECT_EQ(piece->RopeType(), Rope::RopeType::Rope1);
            EXPECT_TRUE(piece->Settings().CreateBroken);
            EXPECT_EQ(piece->Hook(), nullptr);
        }
        // The middle pieces hang from nothing, and the pieces run end to end from the top to the weight.
        for (size_t i = 1; i + 1 < pieces.size(); ++i)
            EXPECT_EQ(pieces[i]->Bones().front()->Owner().GetComponent<engine::HingeJoint>(), nullptr);
        EXPECT_NEAR(first.PathPoints().front().y, anchorsBefore[1].y, 0.05f);
        EXPECT_NEAR(last.PathPoints().back().y, h.weight->Position().y + 0.25f, 0.05f);
        for (size_t i = 1; i < pieces.size(); ++i)
            EXPECT_NEAR(pieces[i]->PathPoints().front().y, pieces[i - 1]->PathPoints().back().y, 1e-5f);
        (void)anchorsBefore[0];
    }
}

TEST_F(SpringBody, NoStrainBeforeTheGraceTimeAndNoneAtAllOnLiveAndDamperSprings) {
    const Spring::SpringTemplate kind = [&] {
        Spring::SpringTemplate k = *springs->Get(Spring::SpringType::Spring1);
        k.Strength = 10;
        return k;
    }();
    Hanging h;
    h.world.SetGravity({0, -10});
    h.top = &Body(h.scene, "Top", {0, 5}, 0, engine::BodyType::Kinematic);
    h.weight = &Body(h.scene, "Weight", {0, 3}, 15);
    clock.Time = 0;
    Spring::SpringView& fresh =
        Build(h.scene, kind, Spring::SpringSettings::ForDesign(kind.SpringType, *h.weight, {0, 3}, *h.top, {0, 5}));
    for (int i = 0; i < 20; ++i) {
        h.world.Step(0.02f);
        fresh.CheckStrength();
    }
    EXPECT_FALSE(fresh.IsBroken());
    clock.Time = 3;
    fresh.CheckStrength();
    EXPECT_TRUE(fresh.IsBroken());

    // A live spring to a world point (no body on the far object, connected anchor unset): pinned there, kind's
    // damping and frequency, never strained.
    Spring::SpringsStaticRepository& catalogue = *springs;
    Spring::SpringFactory factory(h.scene, catalogue, ropes.get(), {});
    engine::Entity& pin = h.scene.CreateEntity("Pin");
    pin.GetTransform().SetPosition({1, 6, 0});
    engine::RigidBody& w2 = Body(h.scene, "Weight2", {1, 4}, 150);
    Spring::SpringView* live =
        Spring::SpringLiveInstaller::Install(factory, Spring::SpringType::Spring1, {&w2.Owner(), &pin, {}, {}});
    ASSERT_NE(live, nullptr);
    EXPECT_EQ(live->StrengthController(), nullptr);
    EXPECT_FALSE(live->Joint()->HasConnectedBody());
    EXPECT_NEAR(live->Joint()->WorldConnectedAnchor().x, 1, 1e-5f);
    EXPECT_NEAR(live->Joint()->WorldConnectedAnchor().y, 6, 1e-5f);
    EXPECT_FLOAT_EQ(live->Joint()->DampingRatio(), catalogue.Get(Spring::SpringType::Spring1)->DampingRatio);

    // A damper unit with its own damping ratio: every spring takes it, with the kind's frequency.
    engine::Entity& unit = h.scene.CreateEntity("Damper");
    engine::RigidBody& d1 = Body(h.scene, "D1", {3, 4}, 5);
    engine::RigidBody& d2 = Body(h.scene, "D2", {4, 4}, 5);
    engine::RigidBody& d3 = Body(h.scene, "D3", {5, 4}, 5);
    Spring::DampInstaller::Settings damp;
    damp.SpringType = Spring::SpringType::Spring3;
    damp.DampingRatio = 0.3f;
    damp.SpringContacts = {{&d1.Owner(), &d2.Owner(), {}, {}}, {&d2.Owner(), &d3.Owner(), {0.1f, 0}, {-0.1f, 0}}};
    Spring::DampView& view = Spring::DampInstaller::Install(unit, factory, damp);
    ASSERT_EQ(view.Springs().size(), 2u);
    for (Spring::SpringView* s : view.Springs()) {
        EXPECT_FLOAT_EQ(s->Joint()->DampingRatio(), 0.3f);
        EXPECT_FLOAT_EQ(s->Joint()->Frequency(), catalogue.Get(Spring::SpringType::Spring3)->Frequency);
        EXPECT_EQ(s->StrengthController(), nullptr);
        EXPECT_EQ(s->Owner().GetTransform().Parent(), &unit.GetTransform());
    }
    EXPECT_NEAR(view.Springs()[1]->Joint()->WorldAnchor().x, 4.1f, 1e-5f);
    EXPECT_NEAR(view.Springs()[1]->Joint()->WorldConnectedAnchor().x, 4.9f, 1e-5f);
    for (int i = 0; i < 100; ++i) h.world.Step(0.02f);
    for (Spring::SpringView* s : {live, view.Springs()[0], view.Springs()[1]}) {
        s->CheckStrength();
        EXPECT_FALSE(s->IsBroken());
    }
    // A stored design spring with its anchors in the bodies' frames, as the crane's assembly hands it over.
    Storage::DadSpring stored{int(Spring::SpringType::Spring2), {{0, 0}, {1, 0}}, {}};
    Spring::SpringView* design = factory.CreateStored(stored, d1, {0.25f, 0}, d3, {-0.25f, 0});
    ASSERT_NE(design, nullptr);
    EXPECT_EQ(design->SpringType(), Spring::SpringType::Spring2);
    EXPECT_NE(design->StrengthController(), nullptr);
    EXPECT_NEAR(design->Joint()->WorldAnchor().x, d1.Position().x + 0.25f, 1e-5f);
    EXPECT_NEAR(design->Joint()->WorldConnectedAnchor().x, d3.Position().x - 0.25f, 1e-5f);
    stored.SpringType = 77;
    EXPECT_EQ(factory.CreateStored(stored, d1, {}, d3, {}), nullptr);
    // A kind without a template builds nothing.
    Spring::SpringSettings unknown;
    unknown.SpringType = Spring::SpringType::Undefined;
    unknown.FromBody = &d1;
    EXPECT_EQ(factory.Create(unknown), nullptr);
}

}  // namespace
