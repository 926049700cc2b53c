// The stage crane's ropes come from the rope factory: they carry their strength, and a rope that breaks is let go
// by everything of the crane that held it.
#include <gtest/gtest.h>

#include <numeric>

#include "../../support/crane_rig.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/scene/entity.hpp"
#include "game/rope/rope_controller.hpp"
#include "game/rope/rope_strength_controller.hpp"
#include "game/rope/rope_view.hpp"

namespace {

using support::CraneRig;

Rope::RopeStrengthController* StrengthOf(Rope::RopeView& rope) {
    return rope.Owner().GetComponent<Rope::RopeStrengthController>();
}

float LoadSum(Rope::RopeView& rope) {
    const auto& loads = StrengthOf(rope)->Loads();
    return std::accumulate(loads.begin(), loads.end(), 0.f);
}

TEST(CraneRopeStrength, OverloadedRopeBreaksAndTheCraneLetsItGo) {
    CraneRig rig(CraneRig::DefaultDesign(), {0, 0}, true, true);
    int breaks = 0;
    engine::Subscription onBreak = rig.RopeObserver.OnBreakOut.Subscribe([&](Rope::RopeController&) { ++breaks; });
    Crane::CraneLiftView* lift = rig.FirstOf(Dad::CranePartCategory::LiftingEngine)->LiftView();
    ASSERT_NE(lift, nullptr);
    ASSERT_EQ(rig.Generator().Ropes().size(), 1u);
    Rope::RopeView* rope = rig.Generator().Ropes()[0];
    ASSERT_NE(StrengthOf(*rope), nullptr);
    EXPECT_EQ(lift->AttachedRope(), rope);
    // The rope is part of the crane like its parts.
    EXPECT_EQ(rope->Owner().Parent(), &rig.Controller().Root());

    // Carrying only its hook, the default rope holds, winding included.
    rig.Seconds(3);
    rig.Model().Lift(1);
    rig.Seconds(1);
    rig.Model().StopLift();
    rig.Seconds(0.5f);
    ASSERT_EQ(rig.Generator().Ropes().size(), 1u);
    EXPECT_EQ(breaks, 0);
    EXPECT_LT(LoadSum(*rope), rope->Strength());

    // Far past its strength it breaks into pieces that are no longer the crane's.
    rope->Hook()->Body().SetMass(5000);
    for (int i = 0; i < 120 && breaks == 0; ++i) rig.Runner().Frames(1);
    EXPECT_EQ(breaks, 1);
    rig.Runner().Frames(2);
    EXPECT_TRUE(rig.Generator().Ropes().empty());
    EXPECT_EQ(lift->AttachedRope(), nullptr);
    EXPECT_FALSE(rig.RopeRepo.All().empty());  // the pieces

    // Winding and driving with no rope, and the crane's colliders looked up again, touch nothing freed.
    int colliders = 0;
    rig.Controller().GoColliders([&](engine::Collider&) { ++colliders; });
    EXPECT_GT(colliders, 0);
    rig.Model().Lift(1);
    rig.Model().Move(1);
    rig.Seconds(1);
    rig.Model().Lift(-1);
    rig.Seconds(1);
    rig.Model().StopLift();
    rig.Model().StopMove();
    EXPECT_TRUE(rig.AllFinite());

    // A reset hangs a new, whole rope with its strength on the engine.
    rig.Controller().ResetRopes();
    rig.Runner().Frames(2);
    ASSERT_EQ(rig.Generator().Ropes().size(), 1u);
    Rope::RopeView* fresh = rig.Generator().Ropes()[0];
    EXPECT_EQ(lift->AttachedRope(), fresh);
    EXPECT_NE(StrengthOf(*fresh), nullptr);
    EXPECT_FALSE(fresh->Bones().empty());
    rig.Model().Lift(1);
    rig.Seconds(1);
    EXPECT_TRUE(rig.AllFinite());

    // A second reset retires the rope it replaces without a break.
    rig.Controller().ResetRopes();
    rig.Seconds(0.5f);
    EXPECT_EQ(rig.Generator().Ropes().size(), 1u);
    EXPECT_EQ(breaks, 1);
}

}  // namespace
