// An engine and the hooks of its ropes keep one account of the cargo: what a hook catches the engine holds, the
// player's drop makes every hook let go, and a hook losing its cargo (delivered, broken) frees the engine, so
// the next catch and the next drop work again.
#include <gtest/gtest.h>

#include <cstddef>

#include "game/crane/crane_part.hpp"

namespace {

TEST(CraneLiftHooks, TheEngineAndItsHooksPickUpAndDropTogether) {
    Crane::CranePartLiftModel engine;
    Hook::HookLiftModel& hooks = engine.Hooks();
    int engineDrops = 0, hookDrops = 0, enginePickUps = 0;
    auto a = engine.OnDropCargo.Subscribe([&](const std::vector<void*>&) { ++engineDrops; });
    auto b = hooks.OnDropCargo.Subscribe([&] { ++hookDrops; });
    auto c = engine.OnPickUpCargo.Subscribe([&](void*) { ++enginePickUps; });
    // Only the address is kept on either side; nothing is ever read through it.
    alignas(std::max_align_t) static unsigned char piece[256];
    auto& crate = *reinterpret_cast<Cargo::CargoObject*>(piece);

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        hooks.PickUpCargo(crate);
        EXPECT_TRUE(engine.HaveCargo());
        EXPECT_EQ(enginePickUps, 2 * round + 1);

        // The player's drop.
        engine.DropCargo();
        EXPECT_FALSE(engine.HaveCargo());
        EXPECT_FALSE(hooks.HaveCargo());
        EXPECT_EQ(hookDrops, 2 * round + 1) << "the hooks hear the drop once";
        EXPECT_EQ(engineDrops, 2 * round + 1);

        // The cargo goes while hooked: the hook lets go, the engine is free for the next catch.
        hooks.PickUpCargo(crate);
        hooks.DropCargo();
        EXPECT_FALSE(engine.HaveCargo());
        EXPECT_EQ(engineDrops, 2 * round + 2);
        EXPECT_EQ(hookDrops, 2 * round + 2);
    }
    engine.DropCargo();  // nothing held: nothing happens
    EXPECT_EQ(engineDrops, 4);
    EXPECT_EQ(hookDrops, 4);
}

}  // namespace
