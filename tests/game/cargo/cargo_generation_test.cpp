// Generation areas lay out their one-time batches exactly, in a row when asked, then pieces at random intervals;
// the final cargo's approach area shows the way.
#include <gtest/gtest.h>

#include <algorithm>

#include "cargo_fixture.hpp"
#include "game/cargo/cargo_generation_area.hpp"
#include "game/cargo/final_stage_cargo.hpp"
#include "game/ui/pointer_view.hpp"

namespace {

using Area = Cargo::CargoGenerationAreaController;
using Cargo::CargoType;

// Runs generation areas and the final cargo in a bare physics world, stepping it and counting what
// appears. MakeArea gives an entity a box collider centred on its position and then the controller
// under test; the default 8 × 2 box at (0, 3) spans x from -4 to 4 and y from 2 to 4. Crane stands
// in for the player's crane and is moved by setting its position, so that it enters an area
// between steps. Every case builds a new CargoWorld, whose generator is seeded with the same
// number, so no random state or cargo carries over.
Area& MakeArea(cargo_test::CargoWorld& w, Area::Settings s, engine::Vec2 at = {0, 3}, engine::Vec2 size = {8, 2}) {
    engine::Entity& e = w.scene.CreateEntity("Area");
    e.GetTransform().SetPosition({at.x, at.y, 0});
    e.AddComponent<engine::BoxCollider>(size);
    return e.AddComponent<Area>(w.factory, w.rng, std::move(s));
}

// Counts through the hierarchy, so it sees a piece only while that piece remains below the area's
// entity.
int PiecesUnder(const engine::Entity& area) { return int(area.GetComponentsInChildren<Cargo::CargoObject>().size()); }

TEST(CargoGenerationArea, OneTimeEntriesMakeExactlyTheirCountsOverAFewFramesThenNothingMore) {
    cargo_test::CargoWorld w;
    Area::Settings s;
    // The number belongs to the entry, not to each kind in it: 2 + 0 + 3 gives the 5 expected
    // below, with the last 3 drawn from Barrel1 and Box1 together.
    s.OneTimeGenerateItems = {
        {{CargoType::Box1}, 2}, {{CargoType::Box2}, 0}, {{CargoType::Barrel1, CargoType::Box1}, 3}};
    Area& area = MakeArea(w, s);
    w.Step();
    // One frame may make no more than a batch, which is why the full count is checked only after
    // further steps.
    EXPECT_LE(PiecesUnder(area.Owner()), Config::ConfigModel::Cargo::GenerationOneTimeBatch);
    for (int i = 0; i < 20; ++i) w.Step();
    EXPECT_TRUE(area.OneTimeDone());
    EXPECT_EQ(PiecesUnder(area.Owner()), 5);
    w.Seconds(5);  // no periodic entries, no wait: nothing more
    EXPECT_EQ(PiecesUnder(area.Owner()), 5);
    for (auto* c : area.Owner().GetComponentsInChildren<Cargo::CargoObject>())
        EXPECT_NE(c->Controller().Type(), CargoType::Box2);
}

TEST(CargoGenerationArea, ARowStartsAtTheLeftEdgeWithGapsOfAQuarterToNearlyOneUnit) {
    cargo_test::CargoWorld w;
    Area::Settings s;
    s.UniformDistribution = true;
    Area& area = MakeArea(w, s, {0, 3}, {10, 2});
    // Also marks that nothing has been placed yet: after the first piece it holds that piece's
    // right edge, which is greater than -5.
    float left = -5;  // the area's left edge
    for (CargoType type : {CargoType::Box1, CargoType::Box3, CargoType::Board1, CargoType::Box2}) {
        // Asked directly, without stepping the world. The area remembers where its row has got to,
        // so the order of these calls matters.
        const engine::Vec2 at = area.GetCargoPos(type, 1);
        const float w2 = cargo_test::ShippedCatalogue().Get(type)->BoxSize.x / 2;
        if (left == -5) {
            EXPECT_NEAR(at.x - w2, -5, 1e-4f) << "the first piece starts at the left edge";
        } else {
            // Measured from the previous right edge to this left edge: with left at -4, a piece of
            // half width 0.5 centred at -3 leaves a gap of 0.5.
            const float gap = at.x - w2 - left;
            EXPECT_GE(gap, 0.25f - 1e-4f);
            EXPECT_LE(gap, 0.85f + 1e-4f);
        }
        EXPECT_GE(at.y, 2);
        EXPECT_LE(at.y, 4);
        left = at.x + w2;
    }
}

// The bounds follow from ten seconds divided by the interval: 2 to 3 seconds gives at most 10 / 2
// = 5 pieces and at least 10 / 3, rounded down to 3. At a steady 1 second, 9 is accepted too, as
// the last piece may fall just past the end. A zero interval must switch generation off, not make
// a piece every frame.
TEST(CargoGenerationArea, PeriodicPiecesComeAtTheirIntervalsAndAZeroIntervalMakesNone) {
    struct Case {
        Core::MinMaxFloat freq;
        int wantMin, wantMax;
    } cases[] = {{{1, 1}, 9, 10}, {{0, 0}, 0, 0}, {{2, 3}, 3, 5}};
    for (const Case& c : cases) {
        cargo_test::CargoWorld w;
        w.Ground();
        Area::Settings s;
        s.GenerationFreq = c.freq;
        // A count of 0 does not hold back periodic pieces, although in a one-time entry it means
        // none.
        s.GenerateItems = {{{CargoType::Box1}, 0}};
        Area& area = MakeArea(w, s);
        w.Seconds(10);
        const int n = PiecesUnder(area.Owner());
        EXPECT_GE(n, c.wantMin) << c.freq.Min;
        EXPECT_LE(n, c.wantMax) << c.freq.Min;
    }
}

// The body is kinematic so that gravity leaves it where the test puts it, and its collider is a
// trigger so that it is noticed without pushing cargo. It covers one unit to each side of the
// given point.
engine::Entity& Crane(cargo_test::CargoWorld& w, engine::Vec2 at) {
    engine::Entity& crane = w.scene.CreateEntity("CraneBounds");
    crane.SetLayer(w.world.Layers().Add(Config::TagHelper::Crane));
    crane.GetTransform().SetPosition({at.x, at.y, 0});
    crane.AddComponent<engine::RigidBody>(engine::BodyType::Kinematic);
    crane.AddComponent<engine::BoxCollider>(engine::Vec2{2, 2}).SetTrigger(true);
    return crane;
}

TEST(CargoGenerationArea, AnAreaThatWaitsForTheCraneStartsWhenTheCraneEntersAfterItsDelay) {
    cargo_test::CargoWorld w;
    Area::Settings s;
    s.GenerateOnTrigger = true;
    s.Delay = 1;
    s.DontHurtTime = 0;
    s.OneTimeGenerateItems = {{{CargoType::Box1}, 2}};
    Area& area = MakeArea(w, s, {0, 3});
    // Three seconds is well past the delay of 1, which shows that time alone does not start a
    // waiting area.
    w.Seconds(3);
    EXPECT_EQ(PiecesUnder(area.Owner()), 0);
    engine::Entity& crane = Crane(w, {30, 3});
    w.Seconds(0.5f);
    EXPECT_EQ(PiecesUnder(area.Owner()), 0);
    // The crane now spans x from 0 to 2, inside the area. Both pieces appear within half a second
    // although Delay is 1, because the delay ran out before the crane came and is not counted
    // again from its entry.
    crane.GetTransform().SetPosition({1, 3, 0});
    w.Seconds(0.5f);
    EXPECT_EQ(PiecesUnder(area.Owner()), 2);
}

TEST(FinalStageCargo, TheCraneNearTheFinalCargoPointsAtItThenAtTheNearestPlatformOnceCarried) {
    for (bool pickedUpFirst : {false, true}) {
        cargo_test::CargoWorld w;
        // A copy, so that marking it as final leaves the shared catalogue untouched for other
        // tests.
        auto t = *cargo_test::ShippedCatalogue().Get(CargoType::Box1);
        t.IsFinalStageCargo = true;
        Cargo::CargoObject* cargo = w.factory.Create(t, {0, 1});
        // There is no ground in this test; a kinematic body keeps the cargo at (0, 1) instead of
        // letting it fall away from the crane.
        cargo->Body()->SetType(engine::BodyType::Kinematic);
        auto* final = cargo->Owner().GetComponentInChildren<Cargo::FinalStageCargoController>();
        ASSERT_NE(final, nullptr);
        engine::Entity& near = w.scene.CreateEntity("PlatformNear");
        near.GetTransform().SetPosition({8, 0, 0});
        engine::Entity& far = w.scene.CreateEntity("PlatformFar");
        far.GetTransform().SetPosition({-30, 0, 0});
        // The far platform is listed first, so simply taking the first one would fail: near is 8
        // units from the cargo and far is 30.
        final->SetPlatforms([&] { return std::vector<engine::Entity*>{&far, &near}; });
        int told = 0, finished = 0;
        auto a = w.observer.OnFinalStageTrigger.Subscribe([&](Cargo::CargoController&) { ++told; });
        auto b = final->OnFinishStage.Subscribe([&] { ++finished; });
        engine::Entity& crane = Crane(w, {40, 1});
        if (pickedUpFirst) cargo->Controller().PickUp(nullptr);
        w.Seconds(0.2f);
        EXPECT_FALSE(final->IsTriggered());
        crane.GetTransform().SetPosition({3, 1, 0});  // inside the default 10 × 5 area
        w.Seconds(0.2f);
        ASSERT_TRUE(final->IsTriggered());
        ASSERT_NE(final->Pointer(), nullptr);
        EXPECT_EQ(final->PointerTarget(), pickedUpFirst ? &near : &cargo->Owner());
        // The observer hears of the approach only if the cargo has not been picked up yet.
        EXPECT_EQ(told, pickedUpFirst ? 0 : 1);
        if (!pickedUpFirst) {
            cargo->Controller().PickUp(nullptr);
            // No step lies between the pick-up and this check, so the target must change at once.
            EXPECT_EQ(final->PointerTarget(), &near);
        }
        cargo->Controller().HandleToPlatform(near);
        // The step flushes the scene's destroy queue, so the pointer is looked for only after it.
        w.Step();
        EXPECT_EQ(finished, 1);
        EXPECT_TRUE(w.scene.FindAll<Ui::PointerView>().empty()) << "the pointer goes with the final cargo";
    }
}

}  // namespace
