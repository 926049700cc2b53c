// Crane assembly on the proving ground: order, bounds, geometry, joints and ropes, and what bad designs get.
#include <gtest/gtest.h>

#include <cmath>

#include "../../support/crane_rig.hpp"
#include "../../support/log_capture.hpp"
#include "engine/physics/joint.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/scene/entity.hpp"
#include "game/crane/crane_helper.hpp"
#include "game/crane/crane_part_factory.hpp"
#include "game/rope/rope_view.hpp"

namespace {

using Dad::CranePartType;
using support::CraneRig;

// Pass an id when a spring or rope has to refer to the item. Without one each call makes a new id,
// so items do not share one by accident.
Dad::DadItem Item(CranePartType type, engine::Vec2Int cell, engine::Vec2Int size, int angle = 0, bool mirrored = false,
                  const char* id = nullptr) {
    Dad::DadItem i;
    i.CranePartType = type;
    i.CellPos = cell;
    i.Size = size;
    i.Angle = angle;
    i.IsMirrored = mirrored;
    i.Id = id ? Core::SGuid(id) : Core::SGuid::NewGuid();
    return i;
}

TEST(CraneHelper, BoundsAndCreationOrder) {
    std::vector<Dad::DadItem> items = {
        Item(CranePartType::Boom, {12, 5}, {4, 1}), Item(CranePartType::Tower, {13, 1}, {1, 4}),
        Item(CranePartType::BaseWheelsStarter, {10, 0}, {6, 1}), Item(CranePartType::RotatingWheel, {11, 5}, {1, 1})};
    // The box is the union of the items' cells: x runs from 10 to 16 (base 10 + 6, boom 12 + 4)
    // and y from 0 to 6 (boom row 5 + 1), so 6 by 6. The call also sorts the list in place, which
    // is why items is not const and is read again below.
    const Crane::CellBounds b = Crane::CraneHelper::DetectCraneBounds(items);
    EXPECT_EQ(b.Position, (engine::Vec2Int{10, 0}));
    EXPECT_EQ(b.Size, (engine::Vec2Int{6, 6}));
    // Rows from the bottom, left to right within a row, whatever the stored order.
    std::vector<CranePartType> order;
    for (const auto& i : items) order.push_back(i.CranePartType);
    EXPECT_EQ(order, (std::vector<CranePartType>{CranePartType::BaseWheelsStarter, CranePartType::Tower,
                                                 CranePartType::RotatingWheel, CranePartType::Boom}));
    EXPECT_FLOAT_EQ(Crane::CraneHelper::FollowZoom(20, 1), 12);
    EXPECT_FLOAT_EQ(Crane::CraneHelper::FollowZoom(4, 1), 7);
}

TEST(CraneHelper, PartGeometry) {
    // One row of the table: the item, which of its ends get a cap, and the geometry expected. The
    // box and work body offsets are measured from the part's lower left corner, the cap positions
    // from its centre.
    struct Case {
        const char* name;
        Dad::DadItem item;
        bool start, end;
        engine::Vec2 box, offset, sprite, work, startCap, endCap, scale;
        float mass, angle;
    };
    auto with = [](Dad::DadItem i, Dad::ActionPrinciple p, Dad::WorkAxis axis) {
        i.ActionPrinciple = p;
        i.WorkAxis = axis;
        return i;
    };
    using AP = Dad::ActionPrinciple;
    using WA = Dad::WorkAxis;
    // Each cap takes one cell off the stretched sprite: the 1x4 tower keeps 4 - 2 = 2, and its
    // caps sit (4 - 1) / 2 = 1.5 either side of the centre. The one-cell boom would come to 1 - 2
    // = -1, which is held at 0. Mass follows the length of scaled parts, while the 2x1 engine
    // stays at 1. Mirroring flips x under AP::Mirror but not under AP::Scale, and an angle of 450
    // wraps to 90.
    const std::vector<Case> cases = {
        {"tower 1x4 along Y, both caps",
         with(Item(CranePartType::Tower, {0, 0}, {1, 4}), AP::Scale, WA::Y),
         true,
         true,
         {1, 4},
         {0.5f, 2},
         {1, 2},
         {0.5f, 2},
         {0, -1.5f},
         {0, 1.5f},
         {1, 1},
         4,
         0},
        {"boom 5x1 along X, end cap only",
         with(Item(CranePartType::Boom, {0, 0}, {5, 1}), AP::Scale, WA::X),
         false,
         true,
         {5, 1},
         {2.5f, 0.5f},
         {4, 1},
         {2.5f, 0.5f},
         {0, 0},
         {2, 0},
         {1, 1},
         5,
         0},
        {"one-cell boom with both caps: no middle",
         with(Item(CranePartType::Boom, {0, 0}, {1, 1}), AP::Scale, WA::X),
         true,
         true,
         {1, 1},
         {0.5f, 0.5f},
         {0, 1},
         {0.5f, 0.5f},
         {0, 0},
         {0, 0},
         {1, 1},
         1,
         0},
        {"mirrored engine",
         with(Item(CranePartType::LightLiftingEngine, {0, 0}, {2, 1}, 0, true), AP::Mirror, WA::X),
         false,
         false,
         {2, 1},
         {1, 0.5f},
         {2, 1},
         {1, 0.5f},
         {0, 0},
         {0, 0},
         {-1, 1},
         1,
         0},
        {"mirrored without the ability: not flipped",
         with(Item(CranePartType::Tower, {0, 0}, {1, 2}, 0, true), AP::Scale, WA::Y),
         false,
         false,
         {1, 2},
         {0.5f, 1},
         {1, 2},
         {0.5f, 1},
         {0, -0.5f},
         {0, 0.5f},
         {1, 1},
         2,
         0},
        {"turned wheel",
         with(Item(CranePartType::RotatingWheel, {0, 0}, {1, 1}, 450), AP::Rotate, WA::None),
         false,
         false,
         {1, 1},
         {0.5f, 0.5f},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {0, 0},
         {1, 1},
         1,
         90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Crane::PartGeometry g = Crane::CraneHelper::Geometry(c.item, c.start, c.end);
        EXPECT_EQ(g.BoxSize, c.box);
        EXPECT_EQ(g.BoxOffset, c.offset);
        EXPECT_EQ(g.SpriteSize, c.sprite);
        EXPECT_EQ(g.WorkBody, c.work);
        // Cap positions are compared just where the row asks for that cap; in other rows the
        // listed values have no effect.
        if (c.start) {
            EXPECT_EQ(g.StartCap, c.startCap);
        }
        if (c.end) {
            EXPECT_EQ(g.EndCap, c.endCap);
        }
        EXPECT_EQ(g.WorkBodyScale, c.scale);
        EXPECT_FLOAT_EQ(g.MassFactor, c.mass);
        EXPECT_FLOAT_EQ(g.WorkBodyAngle, c.angle);
    }
}

TEST(CraneAssembly, DefaultDesignBecomesAMachine) {
    CraneRig rig(CraneRig::DefaultDesign(), {3, 0});
    ASSERT_TRUE(rig.Runner().Ok());
    auto& gen = rig.Generator();
    // Base, tower, boom, engine and three pulleys make the seven.
    EXPECT_EQ(gen.PartsCnt(), 7);
    // Base–tower, tower–boom, engine–tower and the three pulleys.
    EXPECT_EQ(gen.JointsCnt(), 6);
    ASSERT_EQ(gen.Ropes().size(), 1u);
    EXPECT_EQ(rig.Model().MoveModelsCount(), 1);
    EXPECT_EQ(rig.Model().LiftEnginesCount(), 1);
    EXPECT_EQ(rig.Model().CurrentLiftEngine(), 0);
    ASSERT_NE(gen.FollowTo(), nullptr);
    EXPECT_EQ(gen.Bounds().Size, (engine::Vec2Int{8, 8}));
    // Centred over the start, its lowest cells half its height below the root.
    const engine::Vec3 root = rig.Controller().Root().GetTransform().Position();
    EXPECT_NEAR(root.x, 3, 1e-4);
    // The design is 8 cells high, so half its height gives 4, and the wheel clearance lifts the
    // whole machine by that much more.
    EXPECT_NEAR(root.y, 4 + rig.View->Parts().WheelClearance(), 1e-4);
    // The parts' cells keep their garage layout around the root: the tower stands one cell above the base.
    Crane::CranePartController* base = rig.FirstOf(Dad::CranePartCategory::Base);
    Crane::CranePartController* tower = rig.FirstOf(Dad::CranePartCategory::Tower);
    ASSERT_TRUE(base && tower);
    // Subtracting the two positions cancels the root's own place, so this check does not depend on
    // where the crane starts.
    const engine::Vec3 d = tower->Root().GetTransform().Position() - base->Root().GetTransform().Position();
    EXPECT_NEAR(d.x, 2, 1e-3);
    EXPECT_NEAR(d.y, 1, 1e-3);
    // The bounds box rides at the design's centre on layer "Crane".
    ASSERT_NE(rig.Controller().Bounds(), nullptr);
    const auto& boundsObject = rig.Controller().Bounds()->Owner();
    EXPECT_EQ(rig.World().Layers().NameOf(boundsObject.Layer()), "Crane");
    int colliders = 0;
    rig.Controller().GoColliders([&](engine::Collider&) { ++colliders; });
    EXPECT_GT(colliders, 40);  // parts, wheels, drums, bones, hook and the bounds box
}

TEST(CraneAssembly, UnknownKindsAndShortRopesAreLeftOut) {
    // Set up before the rig, because the two lines looked for below are logged while the crane is
    // being built.
    support::LogCapture log;
    auto design = CraneRig::DefaultDesign();
    // No factory knows 77, so this part is skipped with a log line and the seven good ones are
    // still built.
    design.Items.push_back(Item(CranePartType(77), {30, 30}, {1, 1}));
    design.Ropes.push_back(design.Ropes[0]);
    // A copy of a good rope cut to one point, so its length is the sole reason to leave it out.
    design.Ropes.back().CellPoints.resize(1);
    CraneRig rig(design);
    EXPECT_EQ(rig.Generator().PartsCnt(), 7);
    EXPECT_EQ(rig.Generator().Ropes().size(), 1u);
    EXPECT_TRUE(engine::Log::HasLine("There are no Factory for 77"));
    EXPECT_TRUE(engine::Log::HasLine("Can't find Crane Part: 77"));
}

TEST(CraneAssembly, ResetRopesRebuildsWhereThePartsAreNow) {
    CraneRig rig(CraneRig::DefaultDesign());
    // Lets the crane settle first, so that startX is not read in the middle of its landing.
    rig.Seconds(0.5f);
    const float startX = rig.FirstOf(Dad::CranePartCategory::Base)->FrameBody()->Position().x;
    rig.Model().Move(1);
    rig.Seconds(1.5f);
    rig.Model().Move(0);
    const float baseX = rig.FirstOf(Dad::CranePartCategory::Base)->FrameBody()->Position().x;
    rig.Controller().ResetRopes();
    rig.Seconds(0.1f);
    ASSERT_EQ(rig.Generator().Ropes().size(), 1u);
    // The new rope starts at the engine's drum wherever the crane drove.
    const auto& bones = rig.Generator().Ropes()[0]->Bones();
    ASSERT_FALSE(bones.empty());
    const engine::Vec2 drum = rig.FirstOf(Dad::CranePartCategory::LiftingEngine)->MainBody()->Position();
    EXPECT_NEAR(bones[0]->Body().Position().x, drum.x, 0.05);
    // Proves that the crane really drove. Had it stayed put, a rope rebuilt at the old place would
    // pass the check above too.
    EXPECT_GT(baseX, startX + 1);
}

// Designs the storage checker passes, and a few made to be awkward: none may crash, blow up or go non-finite.
TEST(CraneAssembly, HostileDesignsStayFinite) {
    struct Case {
        const char* name;
        Storage::DadSaveData design;
    };
    std::vector<Case> cases;
    {
        Storage::DadSaveData d;  // nothing at all
        cases.push_back({"empty", d});
    }
    {
        Storage::DadSaveData d;  // a boom hanging off nothing
        d.Items = {Item(CranePartType::Boom, {10, 20}, {8, 1})};
        cases.push_back({"boom off nothing", d});
    }
    {
        Storage::DadSaveData d;  // a tower of towers on a base
        d.Items = {Item(CranePartType::BaseWheelsStarter, {15, 0}, {3, 1})};
        // y runs 1, 5 and so on to 25, so seven towers of 4 cells stack without a gap from the
        // base's top at 1 up to 29.
        for (int y = 1; y < 29; y += 4) d.Items.push_back(Item(CranePartType::Tower, {16, y}, {1, 4}));
        cases.push_back({"tower of towers", d});
    }
    {
        Storage::DadSaveData d;  // all of one kind
        for (int x = 0; x < 40; x += 2) d.Items.push_back(Item(CranePartType::RotatingWheel, {x, 3}, {1, 1}));
        cases.push_back({"all wheels", d});
    }
    {
        Storage::DadSaveData d;  // every engine, no base, a spring between far corners and a long rope
        // The ids are fixed because the spring and the rope below name these items by id.
        d.Items = {
            Item(CranePartType::HeavyLiftingEngine, {0, 25}, {3, 1}, 0, false, "11111111-1111-4111-8111-111111111111"),
            Item(CranePartType::LiftingEngine, {35, 2}, {2, 1}, 0, true, "22222222-2222-4222-8222-222222222222")};
        // The two cells are corners of the two engines, 37 across and 22 down, so the spring spans
        // about 43 cells. Items[0] and Items[1] are in the order written above, as no rig has had
        // the design yet.
        d.Springs = {{10, {{0, 25}, {37, 3}}, {Core::SGuid(*d.Items[0].Id.Value), Core::SGuid(*d.Items[1].Id.Value)}}};
        Storage::DadRope r;
        r.RopeType = 17;
        r.CellPoints = {{0, 25}, {39, 0}};
        // Cell points, contact sides and point items run in parallel, with one entry of each per
        // rope point, so adding a point means extending all three.
        r.ContactSideTypes = {Grid::ContactSideType::Left, Grid::ContactSideType::Left};
        r.PointItems = {*d.Items[0].Id.Value, ""};
        r.AttachToId = d.Items[0].Id;
        d.Ropes = {r};
        cases.push_back({"engines, far spring, long rope", d});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CraneRig rig(c.design);
        ASSERT_TRUE(rig.Runner().Ok());
        // Both commands go to every design, even the empty one, so the model has to accept them
        // with no base or engine to act on.
        rig.Model().Move(1);
        rig.Model().Lift(1);
        // An unstable joint or rope may need many steps to blow up, so the check comes after 5 s
        // under load and not right after the build.
        rig.Seconds(5);
        EXPECT_TRUE(rig.AllFinite());
    }
}

}  // namespace
