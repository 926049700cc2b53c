// The hook in a stage: lowered onto cargo it slings it with two short ropes, lifts it steadily, lets it go on
// the engine's drop; and the ways a pick-up can go wrong leave no cargo half held and no joint dangling.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "../../support/log_capture.hpp"
#include "engine/physics/polygon_collider.hpp"
#include "game/crane/crane_model.hpp"
#include "game/crane/crane_part.hpp"
#include "game/hook/hook_view.hpp"
#include "hook_world.hpp"

namespace {

using hook_test::Crate;
using hook_test::HookWorld;

// The points are in the cargo's own space: the first crate stands at x -5 and still gets corners
// at -1 and 1. They are half the box's size out from its middle, and the apex is 0.25 above the
// line between them, 0.5 + 0.25 = 0.75.
TEST(SlingPoints, BoxTopCornersPolygonTopPointsAndTheApexAQuarterAboveTheirMiddle) {
    HookWorld w;
    Cargo::CargoObject& plain = w.Place(Crate({2, 1}, 4), -5);
    Hook::SlingPoints p;
    ASSERT_TRUE(Hook::FindSlingPoints(plain, p));
    EXPECT_EQ(p.A, engine::Vec2(-1, 0.5f));
    EXPECT_EQ(p.B, engine::Vec2(1, 0.5f));
    EXPECT_NEAR(p.Apex.x, 0, 1e-6f);
    EXPECT_NEAR(p.Apex.y, 0.75f, 1e-6f);

    Cargo::CargoTemplate offset = Crate({2, 1}, 4);
    // The collider's offset moves all three points with it: -1 + 0.4 = -0.6, 1 + 0.4 = 1.4, and
    // the apex from 0 to 0.4.
    offset.Offset = {0.4f, 0};
    Cargo::CargoObject& shifted = w.Place(offset, 5);
    ASSERT_TRUE(Hook::FindSlingPoints(shifted, p));
    EXPECT_NEAR(p.A.x, -0.6f, 1e-6f);
    EXPECT_NEAR(p.B.x, 1.4f, 1e-6f);
    EXPECT_NEAR(p.Apex.x, 0.4f, 1e-6f);

    // A barrel lying on its side: its two highest outline points, left first.
    Cargo::CargoTemplate barrel = Crate({1, 1}, 4);
    barrel.Shape = Cargo::CargoColliderShape::Polygon;
    // The two points at y 0.45 are the highest and are listed right to left, so the result shows
    // that they are put in order. The apex is at 0.45 + 0.25 = 0.7.
    barrel.Points = {{-0.5f, -0.4f}, {0.5f, -0.4f}, {0.6f, 0}, {0.4f, 0.45f}, {-0.4f, 0.45f}, {-0.6f, 0}};
    Cargo::CargoObject& round = w.Place(barrel, 10);
    ASSERT_TRUE(Hook::FindSlingPoints(round, p));
    EXPECT_NEAR(p.A.x, -0.4f, 1e-5f);
    EXPECT_NEAR(p.B.x, 0.4f, 1e-5f);
    EXPECT_NEAR(p.A.y, 0.45f, 1e-5f);
    EXPECT_NEAR(p.Apex.y, 0.7f, 1e-5f);

    // Coincident points give no direction: the apex stays on them.
    const engine::Vec2 same = Hook::SlingApex({1, 1}, {1, 1}, 0.25f);
    // The direction upwards comes from the line between the points, and a line of no length would
    // mean dividing by zero.
    EXPECT_EQ(same, engine::Vec2(1, 1));
}

// One whole pick-up, with the books compared at each stage: the hook, the cargo, the engine and
// the crane must agree on who holds what, and after the drop the joints and ropes must be back to
// the numbers from before.
TEST(HookPickUp, LoweredOntoACrateItSlingsItLiftsItSteadilyAndDropsItCleanly) {
    HookWorld w;
    Rope::RopeController& rope = w.Hang(0, 2.5f, 3);
    Cargo::CargoObject& crate = w.Place(Crate({2, 1}, 4), 0);
    w.Seconds(1);
    Hook::HookPickUpController* hook = HookWorld::PickUpOf(rope);
    ASSERT_NE(hook, nullptr);
    EXPECT_FALSE(hook->HaveCargo());
    // Counted with the empty hook at rest; after the drop the world has to come back to exactly
    // this number, which a leftover sling or hinge would spoil.
    const int ropeJoints = w.world.B2World()->GetJointCount();

    // A negative speed lets rope out and a positive one winds it in; the second value is the time
    // in seconds.
    w.MoveDrums(-1, 2);
    ASSERT_TRUE(hook->HaveCargo());
    EXPECT_EQ(hook->Cargo(), &crate);
    EXPECT_TRUE(crate.Controller().IsPickedUp());
    EXPECT_TRUE(w.lift.HaveCargo());
    EXPECT_EQ(w.crane.Added, 1);
    // While held, the crate hangs under the crane's root in the scene, which is how it counts as
    // part of the crane.
    EXPECT_EQ(crate.Owner().Parent(), &w.craneRoot);
    ASSERT_EQ(hook->PickUppers().size(), 2u);
    // The hoisting rope and its two slings. Slings are ordinary ropes in the same repository, so
    // they must be taken out of it again after a drop.
    EXPECT_EQ(w.ropes.Cnt(), 3);
    EXPECT_EQ(w.JointsOn(*crate.Body()), 2);  // one hinge per sling at the crate's top corners
    for (Rope::RopeController* sling : hook->PickUppers()) {
        // A sling is a small rope without a hook at its end; with one it could start a pick-up of
        // its own.
        EXPECT_TRUE(sling->Settings().IsMinified);
        EXPECT_FALSE(sling->Settings().CreateHook);
        EXPECT_EQ(sling->View()->Hook(), nullptr);
    }

    w.MoveDrums(1, 3);
    EXPECT_GT(crate.Body()->Position().y, 2);
    // Settled, the crate still swings like a pendulum, but it does not shake: its speed stays small and
    // changes smoothly from one step to the next.
    w.Seconds(4);
    float fastest = 0, hardestTurn = 0, biggestJolt = 0;
    engine::Vec2 before = crate.Body()->Velocity();
    // 200 steps of 0.02 s watch the crate for 4 seconds.
    for (int i = 0; i < 200; ++i) {
        w.Step();
        const engine::Vec2 v = crate.Body()->Velocity();
        fastest = std::max(fastest, std::hypot(v.x, v.y));
        // Compares the velocity with that of the step before, direction included. A steady swing
        // changes it little, while a shaking joint flips it from step to step even when the speed
        // itself stays low.
        biggestJolt = std::max(biggestJolt, std::hypot(v.x - before.x, v.y - before.y));
        hardestTurn = std::max(hardestTurn, std::abs(crate.Body()->AngularVelocity()));
        before = v;
    }
    EXPECT_LT(fastest, 0.6f);
    EXPECT_LT(biggestJolt, 0.05f);  // per 0.02 s step
    EXPECT_LT(hardestTurn, 90.f);   // degrees per second

    // The drop is asked of the engine and not of the hook, the way it goes in play; the checks
    // below see that it reaches the hook, the cargo and the crane within the call.
    w.lift.DropCargo();
    EXPECT_EQ(w.drops, 1);
    EXPECT_FALSE(hook->HaveCargo());
    EXPECT_FALSE(crate.Controller().IsPickedUp());
    EXPECT_FALSE(w.lift.HaveCargo());
    EXPECT_EQ(w.crane.Removed, 1);
    EXPECT_EQ(crate.Owner().Parent(), nullptr);
    // The slings are not gone at once, so the ropes and joints are counted only after the crate
    // has fallen and the world has run on.
    w.Seconds(2);
    EXPECT_EQ(w.ropes.Cnt(), 1);
    EXPECT_EQ(w.JointsOn(*crate.Body()), 0);
    EXPECT_EQ(w.world.B2World()->GetJointCount(), ropeJoints);
    // Half the crate's height of 1: it lies flat on the ground.
    EXPECT_NEAR(crate.Body()->Position().y, 0.5f, 0.05f);  // back on the ground
}

// Takes the rope kinds from the catalogue, so a kind added there is tried too and its rated load
// has to be one it can really hold.
TEST(HookPickUp, EachRopeKindHoldsTheHeaviestCargoItIsRatedForWithinThreePercentStretch) {
    // Serves only to read the catalogue; each kind then gets a world of its own, so no rope or
    // cargo is carried over.
    HookWorld probe;
    std::vector<std::pair<Rope::RopeType, float>> kinds;
    probe.ropeCatalogue->Go([&](Rope::RopeTemplate& t) { kinds.emplace_back(t.RopeType, t.RatedLoad); });
    ASSERT_FALSE(kinds.empty());
    for (const auto& [type, rated] : kinds) {
        SCOPED_TRACE(Rope::ToString(type));
        HookWorld w;
        Rope::RopeController& rope = w.Hang(0, 2.5f, 6, type);
        // The hook hangs on the rope as well, so its mass is taken off and cargo and hook together
        // weigh exactly the rated load.
        const float cargoMass = rated - Rope::RopeHookView::kMass;
        Cargo::CargoObject& crate = w.Place(Crate({1.5f, 1}, cargoMass), 0);
        w.Seconds(0.5f);
        w.MoveDrums(-1, 2);
        Hook::HookPickUpController* hook = HookWorld::PickUpOf(rope);
        ASSERT_TRUE(hook && hook->HaveCargo());
        w.MoveDrums(1, 3);
        w.Seconds(3);
        // A broken rope would make the stretch below meaningless, so the test stops here if it did
        // not hold.
        ASSERT_FALSE(rope.IsDead());
        EXPECT_GT(crate.Body()->Position().y, 1.5f);
        float worst = 0;
        for (int i = 0; i < 50; ++i) {
            w.Step();
            // The largest stretch within 50 steps, one second, over the hoisting rope and both
            // slings: the weakest moment of the weakest rope has to stay under 3 percent.
            worst = std::max(worst, rope.View()->Stretch());
            for (Rope::RopeController* sling : hook->PickUppers()) worst = std::max(worst, sling->View()->Stretch());
        }
        EXPECT_LT(worst, 0.03f);
    }
}

// Every bad case starts from the same stage: a 6-unit rope whose hook hangs 1.5 above a 2 × 1 crate.
struct BadCase {
    const char* What;
    // Gets the world after it has settled, with nothing caught yet. A case may kill the rope or
    // the crate it is given, since neither is used once it returns.
    std::function<void(HookWorld&, Rope::RopeController&, Cargo::CargoObject&)> Run;
};

// Each case spoils the pick-up in its own way and then looks at the same things: who still holds
// the cargo, how many joints are on it and what the engine and the crane were told.
TEST(HookPickUp, BadCasesLeaveNoCargoHalfHeldAndNoJointDangling) {
    const std::vector<BadCase> cases{
        {"the cargo dies while slung",
         [](HookWorld& w, Rope::RopeController& rope, Cargo::CargoObject& crate) {
             w.MoveDrums(-1, 2);
             Hook::HookPickUpController* hook = HookWorld::PickUpOf(rope);
             ASSERT_TRUE(hook->HaveCargo());
             w.MoveDrums(1, 2);
             // The crate dies in mid-air. Hook and engine must have let go when the call returns,
             // before a step could have them work with a dead cargo.
             crate.Controller().Die(Core::DeathReason::Natural);
             EXPECT_FALSE(hook->HaveCargo());
             EXPECT_TRUE(hook->PickUppers().empty());
             EXPECT_FALSE(w.lift.HaveCargo());
             EXPECT_EQ(w.drops, 1);
             w.Seconds(1);
             EXPECT_EQ(w.ropes.Cnt(), 1);
             EXPECT_TRUE(w.NoDanglingJoints());
             // The empty hook catches again.
             Cargo::CargoObject& next = w.Place(Crate({2, 1}, 4), 0);
             w.MoveDrums(-1, 3);
             EXPECT_EQ(hook->Cargo(), &next);
         }},
        {"two hooks touch the same cargo",
         [](HookWorld& w, Rope::RopeController& rope, Cargo::CargoObject& crate) {
             // 0.6 to the side of the first rope and so still above the crate, which reaches from
             // -1 to 1: both hooks come down on it.
             Rope::RopeController& second = w.Hang(0.6f, 2.5f, 6);
             w.Seconds(0.5f);
             w.MoveDrums(-1, 2);
             Hook::HookPickUpController* a = HookWorld::PickUpOf(rope);
             Hook::HookPickUpController* b = HookWorld::PickUpOf(second);
             // True only if exactly one of the two holds the crate, whichever touched first. The
             // hook that came second adds no slings, so the joints stay at 2 and not 4.
             EXPECT_NE(a->HaveCargo(), b->HaveCargo());
             EXPECT_EQ(w.JointsOn(*crate.Body()), 2);
             EXPECT_EQ(w.crane.Added, 1);
             EXPECT_EQ(w.lift.CargosCnt(), 1);
             w.lift.DropCargo();
             EXPECT_FALSE(a->HaveCargo() || b->HaveCargo());
             w.Step();
             EXPECT_EQ(w.JointsOn(*crate.Body()), 0);
         }},
        {"the rope breaks while its hook touches the cargo",
         [](HookWorld& w, Rope::RopeController& rope, Cargo::CargoObject& crate) {
             // Far too heavy for the rope: it breaks as it lifts, its new last piece's hook lies on the crate.
             crate.Body()->SetMass(150);
             // The weight matters only once the rope lifts, so the catch itself still succeeds and
             // the break happens with the cargo slung.
             w.MoveDrums(-1, 2);
             ASSERT_TRUE(HookWorld::PickUpOf(rope)->HaveCargo());
             w.MoveDrums(0.5f, 4);
             EXPECT_TRUE(rope.IsDead());
             EXPECT_FALSE(crate.Controller().IsPickedUp());
             EXPECT_FALSE(w.lift.HaveCargo());
             EXPECT_EQ(w.crane.Removed, 1);
             w.Seconds(2);
             EXPECT_EQ(w.JointsOn(*crate.Body()), 0);
             EXPECT_TRUE(w.NoDanglingJoints());
             // The pieces left over from the break are marked as broken and have no pick-up, so
             // none of them can catch the crate again.
             for (int i = 0; i < w.ropes.Cnt(); ++i) {
                 Rope::RopeController& piece = *w.ropes.At(i);
                 EXPECT_TRUE(piece.Settings().CreateBroken);
                 EXPECT_EQ(HookWorld::PickUpOf(piece), nullptr);
             }
         }},
        {"dropping with nothing slung",
         [](HookWorld& w, Rope::RopeController& rope, Cargo::CargoObject& crate) {
             const int joints = w.world.B2World()->GetJointCount();
             // Both ways to a drop are tried, through the engine and straight at the hook. With
             // nothing held each must do nothing: no drop event, nothing taken from the crane and
             // no change in the joints.
             w.lift.DropCargo();
             HookWorld::PickUpOf(rope)->DropCargo();
             EXPECT_EQ(w.drops, 0);
             EXPECT_EQ(w.crane.Removed, 0);
             EXPECT_FALSE(crate.Controller().IsPickedUp());
             EXPECT_EQ(w.world.B2World()->GetJointCount(), joints);
             EXPECT_EQ(crate.Owner().Parent(), nullptr);
         }},
        {"the hook enters an area around the cargo but does not touch it",
         [](HookWorld& w, Rope::RopeController& rope, Cargo::CargoObject& crate) {
             engine::Entity& area = crate.Owner().CreateChild("Approach");
             area.SetLayer(crate.Owner().Layer());
             // Around the crate's middle at y 0.5 the area reaches up to y 3, so the hook at 2.5
             // is already inside it. It is on the cargo's own layer, so only its being a trigger
             // tells it apart from a real touch.
             area.AddComponent<engine::BoxCollider>(engine::Vec2{10, 5}).SetTrigger(true);
             w.Seconds(0.2f);
             // Too short a time to bring the hook down to the crate.
             w.MoveDrums(-1, 0.5f);
             EXPECT_FALSE(HookWorld::PickUpOf(rope)->HaveCargo());
             EXPECT_FALSE(crate.Controller().IsPickedUp());
         }},
        {"a garage hook never picks up",
         [](HookWorld& w, Rope::RopeController& stage, Cargo::CargoObject&) {
             stage.Die(Core::DeathReason::Silent);
             // The stage rope's drum goes before the garage rope is hung, so that MoveDrums turns
             // only the new one.
             w.drums.clear();
             Rope::RopeController& garage =
                 w.Hang(0, 2.5f, 3, Rope::RopeType::RopeStarter, App::SceneType::Manufacture);
             EXPECT_EQ(HookWorld::PickUpOf(garage), nullptr);
             EXPECT_NE(garage.View()->Hook()->Owner().GetComponent<Hook::HookView>(), nullptr);
             // Long enough to reach the crate: the hook has its view but no pick-up behind it, so
             // touching changes nothing.
             w.MoveDrums(-1, 3);
             EXPECT_EQ(w.crane.Added, 0);
             EXPECT_FALSE(w.lift.HaveCargo());
         }},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.What);
        HookWorld w;
        Rope::RopeController& rope = w.Hang(0, 2.5f, 6);
        Cargo::CargoObject& crate = w.Place(Crate({2, 1}, 4), 0);
        w.Seconds(0.5f);
        // An ASSERT that fails inside a case leaves only that case's function; the loop goes on
        // with the next one in a fresh world.
        c.Run(w, rope, crate);
    }
}

// The hook reports to the engine it was hung on, not to the one that is selected. Switching
// engines therefore changes what the controls show and where a drop goes, but not who holds the
// cargo.
TEST(HookPickUp, TheCranesEnginesEachKeepTheirOwnCatchAcrossAnEngineSwitchWhileLifting) {
    HookWorld w;
    Crane::CranePartLiftModel first, second;
    Crane::CraneModel crane;
    crane.AddLiftModel(first);
    crane.AddLiftModel(second);
    Rope::RopeController& rope =
        w.Hang(0, 2.5f, 6, Rope::RopeType::RopeStarter, App::SceneType::Construction, &first.Hooks());
    Cargo::CargoObject& crate = w.Place(Crate({2, 1}, 4), 0);
    w.Seconds(0.5f);
    w.MoveDrums(-1, 2);
    Hook::HookPickUpController* hook = HookWorld::PickUpOf(rope);
    ASSERT_TRUE(hook->HaveCargo());
    // The hook's catch is the engine's cargo: the controls show the drop for it.
    EXPECT_TRUE(first.HaveCargo());
    EXPECT_TRUE(crane.CurrentEngineHasCargo());

    // Switching while the winch runs: the first engine stops, the cargo stays slung on it, and a drop goes to
    // the engine now chosen, which holds nothing.
    crane.Lift(1);
    crane.SelectLiftEngine(1);
    EXPECT_FALSE(crane.CurrentEngineHasCargo());
    // Goes to the second engine, which has nothing to let go. The half second after it shows that
    // the slings hold even so.
    crane.DropCargo();
    w.Seconds(0.5f);
    EXPECT_TRUE(hook->HaveCargo());
    EXPECT_TRUE(first.HaveCargo());
    EXPECT_EQ(w.JointsOn(*crate.Body()), 2);

    // Back on the first engine the drop lets it go, slings and all.
    crane.SelectLiftEngine(0);
    // The answer follows the selection at once, because the first engine never lost its catch.
    EXPECT_TRUE(crane.CurrentEngineHasCargo());
    crane.DropCargo();
    EXPECT_FALSE(hook->HaveCargo());
    EXPECT_FALSE(first.HaveCargo());
    EXPECT_FALSE(crate.Controller().IsPickedUp());
    w.Seconds(1);
    EXPECT_EQ(w.JointsOn(*crate.Body()), 0);
    EXPECT_TRUE(w.NoDanglingJoints());

    // Caught again, a cargo that dies on the hook ends the engine's hold as well.
    w.MoveDrums(1, 2);
    // The hook is first wound up off the crate and then lowered again, so the second catch comes
    // from a new touch.
    w.MoveDrums(-1, 2);
    ASSERT_TRUE(hook->HaveCargo());
    ASSERT_TRUE(first.HaveCargo());
    // This time no drop is asked for: the cargo's death alone has to clear the hook and the engine
    // that holds it.
    crate.Controller().Die(Core::DeathReason::Natural);
    EXPECT_FALSE(first.HaveCargo());
    EXPECT_FALSE(hook->HaveCargo());
    w.Seconds(1);
    EXPECT_TRUE(w.NoDanglingJoints());
}

// Without a box or a polygon there are no sling points. The pick-up still goes through, so that
// the cargo can be carried and dropped, and a warning names the cargo.
TEST(HookPickUp, CargoWithNeitherBoxNorPolygonIsHeldWithoutSlingsAndSaysSo) {
    // Set up before the world, so that it is listening when the warning is written.
    support::LogCapture log;
    HookWorld w;
    Rope::RopeController& rope = w.Hang(0, 2.5f);
    Cargo::CargoObject& crate = w.Place(Crate({1, 1}, 4), 0);
    // Its box traded for a ball.
    crate.Owner().RemoveComponent(*crate.Owner().GetComponent<engine::BoxCollider>());
    crate.Owner().AddComponent<engine::CircleCollider>(0.5f);
    w.Seconds(0.5f);
    w.MoveDrums(-1, 2.5f);
    Hook::HookPickUpController* hook = HookWorld::PickUpOf(rope);
    ASSERT_TRUE(hook->HaveCargo());
    // Held but with no slings: HaveCargo does not depend on there being ropes to the cargo.
    EXPECT_TRUE(hook->PickUppers().empty());
    EXPECT_TRUE(crate.Controller().IsPickedUp());
    const auto warnings = support::LogCapture::Warnings();
    EXPECT_TRUE(std::any_of(warnings.begin(), warnings.end(), [](const std::string& s) {
        return s == "Cargo CargoTest has neither a box nor a polygon collider: it cannot be slung";
    }));
    // The drop has no slings to take away here and must still set the cargo free.
    w.lift.DropCargo();
    EXPECT_FALSE(crate.Controller().IsPickedUp());
}

}  // namespace
