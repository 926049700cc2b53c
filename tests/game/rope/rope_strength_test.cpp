// A stage rope's strength: where it breaks for given segment loads, and in a physics world a rope that holds a
// load below its strength (and shows its strain) or breaks under one above it into pieces that fall free.
#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include <cmath>

#include "../../engine/render/headless_scene.hpp"
#include "../../support/log_capture.hpp"
#include "../../support/temp_dir.hpp"
#include "engine/physics/circle_collider.hpp"
#include "engine/physics/hinge_joint.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/render/camera_2d.hpp"
#include "engine/render/line_renderer.hpp"
#include "engine/scene/entity.hpp"
#include "engine/scene/scene.hpp"
#include "game/config/tag_helper.hpp"
#include "game/rope/i_rope_lift_model.hpp"
#include "game/rope/rope_break_effects.hpp"
#include "game/rope/rope_breaking.hpp"
#include "game/rope/rope_observer.hpp"
#include "game/rope/rope_strength_controller.hpp"
#include "game/rope/rope_view.hpp"
#include "game/rope/ropes_catalogue_loader.hpp"
#include "game/rope/ropes_factory.hpp"

namespace {

using Rope::BonesRange;
using Rope::SegmentLoads;

TEST(RopeBreaking, BreaksAtTheMostLoadedSegmentsKeepingEveryPieceAndLosingTheSegmentBeforeEachBreak) {
    struct Case {
        const char* What;
        SegmentLoads Loads;
        int Count;
        std::vector<int> Breaks;
        std::vector<BonesRange> Pieces;  // two bones per segment
    };
    const std::vector<Case> cases{
        {"one break at the most loaded", {0, 5, 9, 2, 0, 0, 0, 0}, 1, {2}, {{0, 2}, {4, 16}}},
        {"the two last segments", {1, 1, 1, 1, 1, 1, 8, 9}, 2, {4, 6}, {{0, 6}, {8, 10}, {12, 16}}},
        {"a tie goes to the lower segment", {0, 3, 3, 3, 0, 0, 0, 0}, 1, {1}, {{0, 2}, {2, 16}}},
        {"three side by side are spread", {1, 1, 1, 1, 1, 1, 1, 1}, 3, {1, 3, 6}, {{0, 2}, {2, 4}, {6, 10}, {12, 16}}},
        {"no load: the ends still keep a piece each", {0, 0, 0, 0, 0, 0, 0, 0}, 2, {1, 6}, {{0, 2}, {2, 10}, {12, 16}}},
        // Four breaks crowded at the loaded end leave two empty pieces between them.
        {"at most four breaks",
         {1, 2, 3, 4, 5, 6, 7, 8},
         9,
         {4, 6, 6, 6},
         {{0, 6}, {8, 10}, {12, 12}, {12, 12}, {12, 16}}},
    };
    for (const Case& c : cases) {
        const std::vector<int> breaks = Rope::ChooseBreaks(c.Loads, c.Count);
        EXPECT_EQ(breaks, c.Breaks) << c.What;
        EXPECT_EQ(Rope::BrokenPieces(breaks, 2), c.Pieces) << c.What;
    }
}

TEST(RopeBreaking, SegmentLoadsAverageTheLinksTheyHaveAndTheStrainTurnsFromWhiteToRed) {
    // Three bones a segment, 26 bones: bone 0 has no link, the last two are past the eighth segment.
    std::vector<float> links(26, 10.f);
    links[0] = -1;
    links[4] = 40;
    links[24] = links[25] = 1000;
    const SegmentLoads loads = Rope::MeasureSegments(links, 3);
    EXPECT_FLOAT_EQ(loads[0], 10);  // bones 1 and 2
    EXPECT_FLOAT_EQ(loads[1], (10 + 40 + 10) / 3.f);
    EXPECT_FLOAT_EQ(loads[7], 10);  // bones 21–23 only
    EXPECT_EQ(Rope::MeasureSegments(std::vector<float>(3, -1.f), 1)[1], 0.f);

    EXPECT_EQ(Rope::StrainColor(0, 100), engine::Color(1, 1, 1, 1));
    EXPECT_EQ(Rope::StrainColor(25, 100), engine::Color(1, 0.75f, 0.75f, 1));
    EXPECT_EQ(Rope::StrainColor(500, 100), engine::Color(1, 0, 0, 1));
}

class CountingLift : public Rope::IRopeLiftModel {
public:
    void DropCargo() override { ++Drops; }
    int Drops = 0;
};
class CountingEffects : public Rope::IRopeBreakEffects {
public:
    void Sparks(engine::Vec2, engine::Vec2 force) override { Forces.push_back(force); }
    void Knock(engine::Vec2) override { ++Knocks; }
    std::vector<engine::Vec2> Forces;
    int Knocks = 0;
};

// A stage with a catch body of any kind (a kinematic drum), a 12-unit RopeStarter rope and a weight on its hook.
class RopeStrength : public ::testing::Test {
protected:
    engine::Scene scene{"rope-strength"};
    engine::PhysicsWorld& world = engine::PhysicsWorld::Of(scene);
    engine::Clock clock;
    std::unique_ptr<Rope::RopesStaticRepository> catalogue =
        std::move(Rope::RopesCatalogueLoader::LoadFromAssets(WINCHWORKS_SOURCE_ASSETS).Catalogue);
    Rope::RopeRepository ropes;
    Rope::RopeObserver observer;
    CountingEffects effects;
    CountingLift lift;
    std::vector<Rope::RopeController*> broken;
    engine::Subscription onBreak =
        observer.OnBreakOut.Subscribe([this](Rope::RopeController& r) { broken.push_back(&r); });
    Rope::RopesFactory factory{{scene, *catalogue, ropes, nullptr, &observer, &effects, [] { return 1; }, &clock}};
    engine::RigidBody* drum = nullptr;
    engine::RigidBody* weight = nullptr;

    Rope::RopeController& Hang(float cargoMass) {
        engine::Entity& d = scene.CreateEntity("Drum");
        d.GetTransform().SetPosition({0, 20, 0});
        drum = &d.AddComponent<engine::RigidBody>(engine::BodyType::Kinematic);
        d.AddComponent<engine::CircleCollider>(0.3f);
        Rope::RopeSettings s;
        s.RopeType = Rope::RopeType::RopeStarter;
        s.SceneType = App::SceneType::Construction;
        s.AttachTo = drum;
        s.CraneLiftModel = &lift;
        s.Path = {{-0.3f, 20, 0}, {-0.3f, 8, 0}};
        Rope::RopeController* rope = factory.Create(s);
        EXPECT_NE(rope, nullptr);
        Rope::RopeHookView* hook = rope->View()->Hook();
        engine::Entity& w = scene.CreateEntity("Weight");
        const engine::Vec2 at = hook->Body().Position();
        w.GetTransform().SetPosition({at.x, at.y - 0.5f, 0});
        weight = &w.AddComponent<engine::RigidBody>(engine::BodyType::Dynamic);
        weight->SetMass(cargoMass);
        w.AddComponent<engine::CircleCollider>(0.3f);
        engine::HingeJoint::Settings sling;
        sling.ConnectedBody = &hook->Body();
        sling.Anchor = {0, 0.5f};
        w.AddComponent<engine::HingeJoint>(sling);
        return *rope;
    }
    // One frame: a physics step, then the ropes' strength, then the objects destroyed this frame go.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            clock.Advance(0.02f, clock.RealTime + 0.02);
            world.Step(0.02f);
            scene.StartPending();
            scene.LateTick(0.02f);
            scene.FlushDestroyQueue();
        }
    }
    static Rope::RopeStrengthController* StrengthOf(Rope::RopeController& rope) {
        return rope.View()->Owner().GetComponent<Rope::RopeStrengthController>();
    }
};

TEST_F(RopeStrength, BelowItsStrengthTheRopeHoldsAndEachSegmentTurnsRedByItsShareOfTheLoad) {
    ASSERT_NE(catalogue, nullptr);
    Rope::RopeController& rope = Hang(6);  // the rated 8 kg with the hook
    Rope::RopeStrengthController* strength = StrengthOf(rope);
    ASSERT_NE(strength, nullptr);
    Frames(50);  // within the grace time nothing is read
    EXPECT_EQ(strength->Loads()[0], 0.f);
    Frames(150);
    ASSERT_FALSE(rope.IsDead());
    EXPECT_FALSE(strength->IsBroken());
    EXPECT_EQ(ropes.Cnt(), 1);
    EXPECT_TRUE(broken.empty());
    EXPECT_EQ(strength->BonesPerSegment(), int(rope.View()->Bones().size()) / 8);

    const auto& keys = strength->Gradient().ColorKeys();
    ASSERT_EQ(keys.size(), 8u);
    for (size_t i = 0; i < keys.size(); ++i) {
        EXPECT_NEAR(keys[i].Time, float(i) / 7, 1e-6f);
        EXPECT_EQ(keys[i].Value, Rope::StrainColor(strength->Loads()[i], strength->StrengthPerSegment())) << i;
    }
    // The top carries the weight and the whole rope under it: it is the reddest, and visibly so.
    EXPECT_GT(strength->Loads()[0], strength->Loads()[7]);
    EXPECT_LT(keys[0].Value.g, keys[7].Value.g);
    EXPECT_LT(keys[0].Value.g, 0.9f);
    // The line shows it over the rope's own colours.
    const engine::Color top = rope.View()->Lr()->ColorGradient().Evaluate(0);
    const engine::Color look = rope.Origin().Look.Color;
    EXPECT_NEAR(top.r, look.r, 1e-3f);
    EXPECT_LT(top.g, look.g * 0.9f);
}

TEST_F(RopeStrength, AboveItsStrengthItBreaksIntoFallingPiecesTheLastWithTheHookAndNoJointLeftHanging) {
    ASSERT_NE(catalogue, nullptr);
    Rope::RopeController& rope = Hang(120);
    const size_t boneCount = rope.View()->Bones().size();
    const int before = world.B2World()->GetJointCount();
    Frames(200);
    ASSERT_EQ(broken.size(), 1u);
    EXPECT_EQ(broken[0], &rope);
    EXPECT_EQ(lift.Drops, 1);
    EXPECT_EQ(effects.Forces.size(), 1u);  // one break: sparks where the second piece begins
    EXPECT_NEAR(std::hypot(effects.Forces[0].x, effects.Forces[0].y), 100, 1e-2f);
    EXPECT_EQ(effects.Knocks, 1);

    // Two pieces: the first still hangs from the drum, the second falls free with a new hook.
    ASSERT_EQ(ropes.Cnt(), 2);
    Rope::RopeView& top = *ropes.At(0)->View();
    Rope::RopeView& bottom = *ropes.At(1)->View();
    EXPECT_TRUE(top.Settings().CreateBroken && bottom.Settings().CreateBroken);
    EXPECT_EQ(top.Hook(), nullptr);
    ASSERT_NE(bottom.Hook(), nullptr);
    EXPECT_EQ(StrengthOf(*ropes.At(0)), nullptr) << "pieces do not break again";
    // The top carries the most, but the first segment never breaks: the break is at the second, so the first
    // piece is the first segment and the second piece the rest (the bone past the eighth segment is lost).
    const size_t b = boneCount / 8;
    EXPECT_EQ(top.Bones().size(), b);
    EXPECT_EQ(bottom.Bones().size(), 7 * b);
    auto* hinge = top.Bones()[0]->Owner().GetComponent<engine::HingeJoint>();
    ASSERT_NE(hinge, nullptr);
    EXPECT_EQ(hinge->ConnectedBody(), drum);
    EXPECT_EQ(bottom.Bones()[0]->Owner().GetComponent<engine::HingeJoint>(), nullptr);
    const int brokenLayer = world.Layers().IndexOf(Config::TagHelper::RopeBoneBroken);
    ASSERT_GE(brokenLayer, 0);
    for (Rope::RopeView* piece : {&top, &bottom})
        for (Rope::BoneView* bone : piece->Bones()) EXPECT_EQ(bone->Owner().Layer(), brokenLayer);

    // Every joint left joins two living bodies: the old rope's links, hinges and hook went with it, and
    // the weight's sling went with the old hook.
    for (b2Joint* j = world.B2World()->GetJointList(); j; j = j->GetNext()) {
        EXPECT_NE(j->GetBodyA(), nullptr);
        EXPECT_NE(j->GetBodyB(), nullptr);
    }
    const int links = int(top.Bones().size() + bottom.Bones().size()) - 2;
    EXPECT_EQ(world.B2World()->GetJointCount(), links + 1 /*drum*/ + 1 /*new hook*/);
    EXPECT_LT(world.B2World()->GetJointCount(), before);

    // The loose piece and its hook fall.
    const float hookY = bottom.Hook()->Body().Position().y, boneY = bottom.Bones()[0]->Body().Position().y;
    Frames(30);
    EXPECT_LT(bottom.Hook()->Body().Position().y, hookY - 0.5f);
    EXPECT_LT(bottom.Bones()[0]->Body().Position().y, boneY - 0.5f);
    EXPECT_FALSE(ropes.At(0)->IsDead());
}

TEST_F(RopeStrength, AKindWithoutAMakerBuildsNothingAndSaysSo) {
    ASSERT_NE(catalogue, nullptr);
    support::LogCapture log;
    Rope::RopeSettings s;
    s.RopeType = Rope::RopeType::Undefined;
    s.Path = {{0, 0, 0}, {0, -3, 0}};
    EXPECT_EQ(factory.Create(s), nullptr);
    const auto warnings = support::LogCapture::Warnings();
    EXPECT_NE(std::find(warnings.begin(), warnings.end(), "There are no factory for Undefined at RopesFactory!!!"),
              warnings.end());
    EXPECT_EQ(ropes.Cnt(), 0);
    EXPECT_EQ(scene.FindFirst<Rope::RopeView>(true), nullptr);
}

}  // namespace

namespace {

// Three stage ropes drawn by the game: one carrying nothing but its hook, one carrying 15 kg (red at the top,
// fading towards the hook), and one overloaded, broken into pieces that fall.
TEST(RopeStrengthScreenshot, TheLoadedRopeIsRedAtTheTopAndTheOverloadedOneFallsInPieces) {
    support::TempDir shots("rope-strength");
    const auto png = shots / "rope-strength.png";
    auto catalogue = Rope::RopesCatalogueLoader::LoadFromAssets(WINCHWORKS_SOURCE_ASSETS).Catalogue;
    ASSERT_NE(catalogue, nullptr);
    Rope::RopeRepository ropes;
    Rope::RopeObserver observer;
    std::unique_ptr<Rope::RopeBreakEffects> effects;
    std::unique_ptr<Rope::RopesFactory> factory;
    int breaks = 0;
    engine::Subscription onBreak = observer.OnBreakOut.Subscribe([&](Rope::RopeController&) { ++breaks; });

    engine::HeadlessRun run;
    run.Width = 640;
    run.Height = 480;
    run.Frames = 170;  // past the grace time, and a few frames of falling
    run.Build = [&](engine::Scene& scene) {
        scene.BackgroundColor = engine::Color::FromRgb8(40, 48, 64);
        auto& cam = scene.CreateEntity("Camera");
        cam.GetTransform().SetPosition({0, 13, engine::Camera2D::kDefaultZ});
        cam.AddComponent<engine::Camera2D>().SetOrthographicSize(8);
        effects = std::make_unique<Rope::RopeBreakEffects>(scene, nullptr, nullptr);
        factory = std::make_unique<Rope::RopesFactory>(Rope::RopesFactory::Services{
            scene, *catalogue, ropes, nullptr, &observer, effects.get(), [] { return 2; }, nullptr});
        for (int i = 0; i < 3; ++i) {
            const float x = -5.f + 5.f * float(i);
            engine::Entity& d = scene.CreateEntity("Drum");
            d.GetTransform().SetPosition({x, 20, 0});
            auto& drum = d.AddComponent<engine::RigidBody>(engine::BodyType::Kinematic);
            d.AddComponent<engine::CircleCollider>(0.3f);
            Rope::RopeSettings s;
            s.RopeType = Rope::RopeType::RopeStarter;
            s.SceneType = App::SceneType::Construction;
            s.AttachTo = &drum;
            s.Path = {{x - 0.3f, 20, 0}, {x - 0.3f, 8, 0}};
            Rope::RopeController* rope = factory->Create(s);
            const float mass = i == 0 ? 0.f : (i == 1 ? 15.f : 80.f);
            if (!rope || mass <= 0) continue;
            Rope::RopeHookView* hook = rope->View()->Hook();
            engine::Entity& w = scene.CreateEntity("Weight");
            const engine::Vec2 at = hook->Body().Position();
            w.GetTransform().SetPosition({at.x, at.y - 0.5f, 0});
            w.AddComponent<engine::RigidBody>(engine::BodyType::Dynamic).SetMass(mass);
            w.AddComponent<engine::CircleCollider>(0.3f);
            engine::HingeJoint::Settings sling;
            sling.ConnectedBody = &hook->Body();
            sling.Anchor = {0, 0.5f};
            w.AddComponent<engine::HingeJoint>(sling);
        }
    };
    std::string error;
    ASSERT_TRUE(engine::RenderHeadlessScreenshot(run, png, error)) << error;
    EXPECT_EQ(breaks, 1);
    EXPECT_EQ(ropes.Cnt(), 2 + 3);  // two whole ropes and the overloaded one's three pieces

    engine::PngPixels shot;
    ASSERT_TRUE(shot.Load(png));
    // World x −5, 0 and 5 are pixels 170, 320 and 470; y 19 is pixel 60 and y 10 pixel 330.
    auto reddish = [&](int x0, int y0, int x1, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const engine::Rgb c = shot.At(x, y);
                n += c.r > 120 && c.g < c.r * 0.45f && c.b < c.r * 0.45f ? 1 : 0;
            }
        return n;
    };
    EXPECT_GT(reddish(300, 40, 340, 120), 20) << "the loaded rope is red at the top (" << png << ")";
    EXPECT_EQ(reddish(150, 40, 190, 120), 0) << "the unloaded rope is not (" << png << ")";
}

}  // namespace
