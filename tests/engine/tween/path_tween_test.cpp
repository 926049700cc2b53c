/*
 * Drives waypoint paths through a Tweens runner with hand-made ticks and compares the positions
 * the setter receives. A path with a getter sets out from the value it returns, one with a null
 * getter from its first waypoint, and a closed path adds the way back.
 */
#include "engine/tween/path_tween.hpp"

#include <gtest/gtest.h>

#include "engine/tween/tweens.hpp"

using namespace engine;

TEST(PathTween, ClosedPathMovesAtConstantSpeedAndReturnsToTheStart) {
    Tweens t;
    Vec3 pos(0, 0, 5);
    int completed = 0;
    // A unit square: four sides of length 1 over 4 seconds, starting where the object is.
    t.Path([&] { return pos; }, [&](Vec3 p) { pos = p; }, {{1, 0, 5}, {1, 1, 5}, {0, 1, 5}}, 4, true).OnComplete([&] {
        ++completed;
    });
    // One unit per second: at 2.75 s two sides and three quarters of the third are done, so x has
    // gone from 1 down to 0.25.
    const std::pair<float, Vec3> expected[] = {
        {0.5f, {0.5f, 0, 5}}, {1.f, {1, 0, 5}}, {1.5f, {1, 0.5f, 5}}, {2.75f, {0.25f, 1, 5}}, {3.5f, {0, 0.5f, 5}}};
    float now = 0;
    for (auto [time, p] : expected) {
        t.Tick(time - now, time - now);
        now = time;
        EXPECT_EQ(pos, p) << "at " << time << ": " << pos.ToString();
    }
    t.Tick(0.5f, 0.5f);
    EXPECT_EQ(pos, Vec3(0, 0, 5));
    EXPECT_EQ(completed, 1);
}

TEST(PathTween, LoopsRepeatTheCircuitAndOpenPathsEndAtTheLastWaypoint) {
    Tweens t;
    Vec3 closedPos, openPos;
    t.Path(
         nullptr, [&](Vec3 p) { closedPos = p; }, {{0, 0, 0}, {2, 0, 0}}, 1, true)
        .SetLoops(3);
    t.Path(
        nullptr, [&](Vec3 p) { openPos = p; }, {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}}, 1);
    t.Tick(1.25f, 1.25f);  // a quarter into the second circuit
    // Out and back is 4 units, so a quarter of the circuit is x = 1.
    EXPECT_EQ(closedPos, Vec3(1, 0, 0));
    EXPECT_EQ(openPos, Vec3(2, 2, 0));
}

TEST(PathTween, DegeneratePathsHoldStill) {
    Tweens t;
    int setCount = 0;
    Vec3 p(3, 3, 0);
    t.Path([&] { return p; },
           [&](Vec3 v) {
               p = v;
               ++setCount;
           },
           {}, 1, true);
    t.Path(
        nullptr, [&](Vec3) { ++setCount; }, {}, 1);  // nothing to go through and no start: never set
    t.Path(
        nullptr, [&](Vec3 v) { p = v; }, {{3, 3, 0}, {3, 3, 0}}, 1, true);
    t.Tick(0.5f, 0.5f);
    EXPECT_EQ(p, Vec3(3, 3, 0));
    // Only the first path counts here, once for the single tick. The third writes p uncounted, and
    // its zero length must not turn the position into NaN.
    EXPECT_EQ(setCount, 1);
}
