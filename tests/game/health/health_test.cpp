// Health: hits, heals and the one natural death; knocks after the grace time; hit effects at most twice a second;
// the health bar.
#include <gtest/gtest.h>

#include <cmath>

#include "../cargo/cargo_fixture.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/particle_emitter.hpp"
#include "game/core/a_death_controller.hpp"
#include "game/health/helth_bar_view.hpp"
#include "game/health/helthable_model.hpp"
#include "game/health/helthable_view.hpp"
#include "game/health/surface_responsive_view.hpp"

namespace {

using Health::HelthableModel;

// Adds nothing to its base, so the model is tried with the base's own way of dying once and
// telling its listeners.
class Death : public Core::ADeathController {};

// Follows one model from full health to death and past it, with every event recorded, then a
// second model whose maximum is 0 and which cannot be hurt at all.
TEST(HelthableModel, HitsTakeHealthDownToZeroAndTheObjectDiesNaturallyOnce) {
    Death death;
    HelthableModel hp(10, death);
    std::vector<float> hits, changes;
    std::vector<Core::DeathReason> deaths;
    auto a = hp.OnHit.Subscribe([&](float d) { hits.push_back(d); });
    auto b = hp.OnHpChanged.Subscribe([&](float v) { changes.push_back(v); });
    auto c = death.OnDie.Subscribe([&](Core::DeathReason r) { deaths.push_back(r); });
    hp.Hit(-3);  // no healing by knocks
    // A NaN that got into the health would stay in every later sum and never compare as zero or
    // less, so the object could not die.
    hp.Hit(std::nanf(""));
    hp.Heal(5);  // already full
    EXPECT_FLOAT_EQ(hp.Hp(), 10);
    hp.Hit(4);
    // 10 - 4 + 1 = 7, and 7 of 10 gives the share 0.7 checked below.
    hp.Heal(1);
    EXPECT_FLOAT_EQ(hp.Hp(), 7);
    EXPECT_FLOAT_EQ(hp.HpPerc(), 0.7f);
    // Only 7 are left, so the health stops at 0 instead of going to -5, while OnHit still reports
    // 12.
    hp.Hit(12);
    EXPECT_FLOAT_EQ(hp.Hp(), 0);
    EXPECT_EQ(hits, (std::vector<float>{4, 12}));  // the whole damage, beyond what was left
    EXPECT_EQ(changes.back(), 0);
    // After death neither a hit nor a heal does anything: no further OnHit, no second death and no
    // return to life.
    hp.Hit(1);
    hp.Heal(1);
    EXPECT_EQ(deaths, (std::vector<Core::DeathReason>{Core::DeathReason::Natural}));
    EXPECT_EQ(hits.size(), 2u);
    EXPECT_FLOAT_EQ(hp.Hp(), 0);

    Death other;
    HelthableModel none(0, other);  // designed without health
    int events = 0;
    auto d = none.OnHpChanged.Subscribe([&](float) { ++events; });
    none.Hit(100);
    EXPECT_FALSE(none.IsHelthable());
    EXPECT_FALSE(other.IsDead());
    EXPECT_EQ(events, 0);
    // A maximum of 0 would make the share 0 / 0; such an object counts as full instead.
    EXPECT_FLOAT_EQ(none.HpPerc(), 1);
}

// Builds a collision with a single contact at a fixed place, so that the speed is the one thing
// the tests vary.
engine::Collision Knock(engine::Vec2 relativeVelocity) {
    engine::Collision c;
    c.RelativeVelocity = relativeVelocity;
    c.Contacts.push_back({{0.2f, -0.5f}, {0, -1}});
    return c;
}

// Knocks delivered straight to the views at chosen times: damage by speed, grace time, reactions' pace.
TEST(HelthableView, KnocksCostFiveHundredthsPerUnitOfSpeedOnlyAfterTheGraceTime) {
    cargo_test::CargoWorld w;
    Cargo::CargoObject* cargo = w.factory.Create(cargo_test::FragileCrate(10), {0, 3});
    auto* view = cargo->Owner().GetComponent<Health::HelthableView>();
    view->OnCollisionEnter(Knock({0, 10}));
    EXPECT_FLOAT_EQ(cargo->Health().Hp(), 10) << "in the first two seconds";
    // The clock is moved by hand and the world is not stepped, so the crate does not fall and the
    // knocks below are the only ones. Exactly two seconds are already enough.
    w.clock.Time += 2;
    // The length of (6, 8) is 10, so the cost is 10 × 0.05 = 0.5.
    view->OnCollisionEnter(Knock({6, 8}));
    EXPECT_NEAR(cargo->Health().Hp(), 9.5f, 1e-5f);
    // Another 2 × 0.05 = 0.1 at the very same time: damage is not paced the way the effects are.
    view->OnCollisionEnter(Knock({0, 2}));
    EXPECT_NEAR(cargo->Health().Hp(), 9.4f, 1e-5f);
}

TEST(SurfaceResponsiveView, HardKnocksMakeAnEffectAtMostTwiceASecond) {
    // The two gaps lie on either side of the half second between effects: 0.3 swallows the second
    // knock, 0.6 lets it through.
    struct Case {
        float gap;  // seconds between two hard knocks
        int reactions;
    } cases[] = {{0.3f, 1}, {0.6f, 2}};
    for (const Case& c : cases) {
        cargo_test::CargoWorld w;
        Cargo::CargoObject* cargo = w.factory.Create(cargo_test::FragileCrate(10), {0, 3});
        auto* view = cargo->Owner().GetComponent<Health::SurfaceResponsiveView>();
        int reactions = 0;
        auto sub = view->OnReaction.Subscribe([&](engine::Vec2, engine::Vec2) { ++reactions; });
        w.clock.Time += 2.5f;
        view->OnCollisionEnter(Knock({0, 2}));  // 4 < 6: too soft for an effect
        EXPECT_EQ(reactions, 0);
        view->OnCollisionEnter(Knock({0, 5}));
        w.clock.Time += c.gap;
        // About 4.2 in length and so still a hard knock, which leaves the gap alone to decide
        // whether it counts.
        view->OnCollisionEnter(Knock({3, 3}));
        EXPECT_EQ(reactions, c.reactions) << c.gap;
        // No step has run, so no emitter has had time to go and each reaction must have left
        // exactly one.
        EXPECT_EQ(int(w.scene.FindAll<engine::ParticleEmitter>().size()), c.reactions);
    }
}

TEST(SurfaceResponsiveView, EachMaterialThrowsOffItsOwnEffectThatGoesByItself) {
    engine::ParticleEmitterSettings s;
    for (auto surface : {Health::SurfaceType::Metall, Health::SurfaceType::Wood, Health::SurfaceType::Paper,
                         Health::SurfaceType::WoodBox})
        EXPECT_TRUE(Health::SurfaceResponsiveView::EffectOf(surface, 5, s)) << ToString(surface);
    // Ground and Undefined have no effect of their own; the false return tells the caller to make
    // no emitter.
    EXPECT_FALSE(Health::SurfaceResponsiveView::EffectOf(Health::SurfaceType::Ground, 5, s));
    EXPECT_FALSE(Health::SurfaceResponsiveView::EffectOf(Health::SurfaceType::Undefined, 5, s));

    cargo_test::CargoWorld w;
    auto t = cargo_test::FragileCrate(10);
    t.Surface = Health::SurfaceType::Metall;
    Cargo::CargoObject* cargo = w.factory.Create(t, {0, 3});
    w.clock.Time += 2.5f;
    cargo->Owner().GetComponent<Health::SurfaceResponsiveView>()->OnCollisionEnter(Knock({0, 6}));
    auto emitters = w.scene.FindAll<engine::ParticleEmitter>();
    ASSERT_EQ(emitters.size(), 1u);
    EXPECT_EQ(emitters[0]->Owner().Parent(), &cargo->Owner()) << "sparks stay on the metal";
    w.Step();
    EXPECT_GT(emitters[0]->ParticleCount(), 0);
    // By now the effect has played out and its emitter has left the scene, so the pointers in
    // `emitters` must not be used again.
    w.Seconds(1.5f);
    EXPECT_TRUE(w.scene.FindAll<engine::ParticleEmitter>().empty());
}

TEST(HelthBarView, ShowsTheHealthLeftUnderThePieceAndGoesWithIt) {
    cargo_test::CargoWorld w(Cargo::CargoFactory::Options{.ShowPriceLoss = true, .ShowHealthBar = true});
    // A tall piece: its bar goes under its bottom, not across its face.
    Cargo::CargoTemplate tall = cargo_test::FragileCrate(4);
    // Two units high, so the piece's bottom is 1 below its position; the bar's limits below are
    // counted from there.
    tall.BoxSize = tall.SpriteSize = {1, 2};
    Cargo::CargoObject* cargo = w.factory.Create(tall, {2, 3});
    w.Step();
    auto bars = w.scene.FindAll<Health::HelthBarView>();
    ASSERT_EQ(bars.size(), 1u);
    Health::HelthBarView* bar = bars[0];
    EXPECT_FLOAT_EQ(bar->Shown(), 1);
    cargo->Health().Hit(1);
    // 3 of 4 left. The bar takes in the hit at once; only its place needs the step that follows.
    EXPECT_FLOAT_EQ(bar->Shown(), 0.75f);
    w.Step();
    const engine::Vec3 at = cargo->Owner().GetTransform().Position();
    const float barY = bar->Owner().GetTransform().Position().y;
    // Half the bar's height is taken off so that its upper edge, not just its middle, is clear of
    // the piece.
    EXPECT_LT(barY, at.y - 1 - Health::HelthBarView::kHeight / 2);
    EXPECT_GT(barY, at.y - 1.25f);
    EXPECT_NEAR(bar->Owner().GetTransform().Position().x, at.x, 1e-4f);
    // More than the 3 left, so the piece dies and its bar goes with it; `bar` is not to be read
    // after the step.
    cargo->Health().Hit(10);
    w.Step();
    EXPECT_TRUE(w.scene.FindAll<Health::HelthBarView>().empty());
    // Cargo without health has no bar.
    auto t = cargo_test::FragileCrate(0);
    w.factory.Create(t, {0, 3});
    w.Step();
    EXPECT_TRUE(w.scene.FindAll<Health::HelthBarView>().empty());
}

}  // namespace
