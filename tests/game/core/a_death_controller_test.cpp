/*
 * Checks that a death controller announces its death through OnDie once, with the reason of the
 * first Die call, and that later or nested calls change nothing. The handlers record the reason,
 * and in one test also IsDead during the call, which fixes the order: subscribers are told first,
 * then the object counts as dead.
 */
#include "game/core/a_death_controller.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace {
class CargoLikeController : public Core::ADeathController {};
}  // namespace

using Core::DeathReason;

TEST(ADeathController, DiesOnceWithTheFirstReason) {
    CargoLikeController c;
    std::vector<DeathReason> seen;
    std::vector<bool> deadWhileHandling;
    auto sub = c.OnDie.Subscribe([&](DeathReason r) {
        seen.push_back(r);
        deadWhileHandling.push_back(c.IsDead());
    });
    EXPECT_FALSE(c.IsDead());
    c.Die(DeathReason::Natural);
    c.Die(DeathReason::Silent);
    EXPECT_EQ(seen, std::vector{DeathReason::Natural});
    EXPECT_EQ(deadWhileHandling, std::vector{false}) << "handlers run before the object counts as dead";
    EXPECT_TRUE(c.IsDead());
}

TEST(ADeathController, DieFromInsideAHandlerIsIgnored) {
    CargoLikeController c;
    std::vector<DeathReason> seen;
    auto first = c.OnDie.Subscribe([&](DeathReason r) {
        seen.push_back(r);
        // IsDead is still false while handlers run, so testing that flag alone would let this call
        // through and recurse.
        c.Die(DeathReason::Silent);  // e.g. a part that removes its own object when told it died
    });
    auto second = c.OnDie.Subscribe([&](DeathReason r) { seen.push_back(r); });
    c.Die(DeathReason::Natural);
    // One Natural from each subscriber; a nested round would add Silent entries.
    EXPECT_EQ(seen, (std::vector{DeathReason::Natural, DeathReason::Natural}));
    EXPECT_TRUE(c.IsDead());

    // Found by its composition as a death controller.
    c.Construct({}, {}, {&c});
    EXPECT_EQ(c.GetController<Core::IDeathController>(), static_cast<Core::IDeathController*>(&c));
}
