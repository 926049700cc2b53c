/*
 * Feeds the scheduler hand-made time steps and checks when the steps of a sequence run. Nothing
 * advances between the calls, so each wait can be counted exactly.
 */
#include "engine/scene/scheduler.hpp"

#include <gtest/gtest.h>

#include "engine/scene/scene.hpp"

namespace {

using engine::Sequence;

TEST(Scheduler, WaitsFramesSecondsAndEndOfFrame) {
    engine::Scheduler s;
    std::vector<std::string> log;
    s.Start(nullptr,
            Sequence().Then([&] { log.push_back("now"); }).WaitFrames(2).Then([&] { log.push_back("2 frames"); }));
    s.Start(nullptr, Sequence().WaitSeconds(0.5f).Then([&] { log.push_back("0.5 s"); }));
    s.Start(nullptr, Sequence().WaitEndOfFrame().Then([&] { log.push_back("end of frame"); }));
    // Steps before the first wait run inside Start, without a tick.
    EXPECT_EQ(log, (std::vector<std::string>{"now"}));
    s.Tick(0.3f, 0.3f);
    s.EndOfFrame();
    // The second tick ends both waits: two frames have passed, and 0.3 + 0.3 = 0.6 is past 0.5.
    s.Tick(0.3f, 0.3f);
    EXPECT_EQ(log, (std::vector<std::string>{"now", "end of frame", "2 frames", "0.5 s"}));
    EXPECT_EQ(s.Count(), 0u);
}

TEST(Scheduler, PausedTimeHoldsGameSecondsButNotRealSeconds) {
    engine::Scheduler s;
    bool game = false, real = false;
    s.Start(nullptr, Sequence().WaitSeconds(1).Then([&] { game = true; }));
    s.Start(nullptr, Sequence().WaitRealSeconds(1).Then([&] { real = true; }));
    // Ten ticks add up to 0 game seconds and 2 real seconds.
    for (int i = 0; i < 10; ++i) s.Tick(0.f, 0.2f);  // time scale 0
    EXPECT_FALSE(game);
    EXPECT_TRUE(real);
}

TEST(Scheduler, SequenceDiesWithItsHostOrWhenCancelled) {
    engine::Scene scene("test");
    engine::Entity& host = scene.CreateEntity("host");
    int calls = 0;
    auto handle = scene.Sequences().Start(&host, Sequence().WaitFrames(1).Then([&] { ++calls; }));
    // Adds 10 rather than 1, so a wrong total tells which sequence ran.
    auto cancelled = scene.Sequences().Start(nullptr, Sequence().WaitFrames(1).Then([&] { calls += 10; }));
    cancelled.Cancel();
    host.Destroy();
    scene.FlushDestroyQueue();
    scene.Sequences().Tick(0.1f, 0.1f);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(handle.Running());
}

}  // namespace
