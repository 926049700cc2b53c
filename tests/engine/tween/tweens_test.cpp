/*
 * Covers the runner that owns tweens and the handles that steer them. Tests create tweens with To,
 * which reads its start through a getter, or FromTo, which is given it, then call Tick with a
 * scaled and an unscaled step and look at the values written and the callbacks raised. Much of the
 * file is about order: when a start is read, which callback comes first, and what a kill does in
 * the middle of a tick. The rest covers loops, targets, bad numbers and handles that outlive their
 * runner.
 */
#include "engine/tween/tweens.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/log.hpp"

using namespace engine;

namespace {

// A float the tweens write into, with linear tweens by default so times map to values directly.
struct Runner {
    Tweens tweens;
    float value = 0;
    // The lambdas capture this, so a Runner must not be copied or moved while its tweens live.
    TweenHandle Linear(float to, float duration) {
        return tweens.To<float>([this] { return value; }, [this](float v) { value = v; }, to, duration)
            .SetEase(Ease::Linear);
    }
};

}  // namespace

TEST(Tweens, TweensFromTheGetterToTheTargetAndCompletesOnce) {
    Runner r;
    r.value = 2;
    int completed = 0, steps = 0;
    auto h = r.Linear(10, 1).OnStep([&] { ++steps; }).OnComplete([&] { ++completed; });
    EXPECT_TRUE(h.IsActive());
    r.tweens.Tick(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(r.value, 6);
    r.tweens.Tick(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(r.value, 10);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(h.IsActive());
    // A tick after the end must reach neither the setter nor the callbacks: steps stays at 2 and
    // completed at 1.
    r.tweens.Tick(0.5f, 0.5f);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(r.tweens.ActiveCount(), 0);
}

TEST(Tweens, DelayedTweenReadsItsStartWhenTheDelayEnds) {
    Runner r;
    auto h = r.Linear(10, 1).SetDelay(0.5f);
    r.tweens.Tick(0.25f, 0.25f);
    EXPECT_FLOAT_EQ(r.value, 0);  // untouched during the delay
    r.value = 6;
    // The delay takes the first 0.25 s and the tween gets the other 0.5 s: 6 + (10 − 6) × 0.5 = 8.
    // A start read at creation would give 5.
    r.tweens.Tick(0.75f, 0.75f);  // 0.5 s into the tween
    EXPECT_FLOAT_EQ(r.value, 8);
}

TEST(Tweens, TweensVectorsAndColoursComponentwise) {
    Tweens t;
    Vec2 v2;
    Vec3 v3;
    Color c;
    t.FromTo(Vec2(0, 0), Vec2(2, -4), 1, [&](Vec2 v) { v2 = v; }).SetEase(Ease::Linear);
    t.FromTo(Vec3(1, 1, 1), Vec3(3, 5, 7), 1, [&](Vec3 v) { v3 = v; }).SetEase(Ease::Linear);
    t.To<Color>([] { return Color(1, 1, 1, 1); }, [&](Color v) { c = v; }, Color(0, 1, 0, 0), 1).SetEase(Ease::Linear);
    t.Tick(0.25f, 0.25f);
    EXPECT_EQ(v2, Vec2(0.5f, -1));
    EXPECT_EQ(v3, Vec3(1.5f, 2, 2.5f));
    EXPECT_EQ(c, Color(0.75f, 1, 0.75f, 0.75f));
}

TEST(Tweens, CompletionsFollowEndTimesThenCreationOrder) {
    Tweens t;
    std::string order;
    auto make = [&](char name, float duration) {
        // The name is copied because the callback runs long after make has returned; order is
        // shared by reference so that all callbacks write to one string.
        t.FromTo(0.f, 1.f, duration, [](float) {}).OnComplete([&order, name] { order += name; });
    };
    make('a', 0.375f);
    make('b', 0.125f);
    make('c', 0.25f);
    make('d', 0.125f);
    // Ticks and durations are multiples of 1/8, exact in binary, so rounding cannot push an end
    // into the next tick. Only b and d end in the same tick, and there creation order decides.
    for (int i = 0; i < 4; ++i) t.Tick(0.125f, 0.125f);
    EXPECT_EQ(order, "bdca");
}

TEST(Tweens, KillWithoutCompletionLeavesTheValueAndNeverCompletes) {
    Runner r;
    int completed = 0, steps = 0;
    auto h = r.Linear(10, 1).OnStep([&] { ++steps; }).OnComplete([&] { ++completed; });
    r.tweens.Tick(0.5f, 0.5f);
    h.Kill();
    EXPECT_FALSE(h.IsActive());
    for (int i = 0; i < 3; ++i) r.tweens.Tick(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(r.value, 5);
    EXPECT_EQ(steps, 1);
    EXPECT_EQ(completed, 0);
    h.Kill(true);  // too late: a killed tween stays killed
    EXPECT_EQ(completed, 0);
}

TEST(Tweens, KillWithCompletionJumpsToTheEndOfTheLastLoop) {
    // Two yoyo loops end back at the start, 2, and three end at the target. An endless yoyo has no
    // last loop and goes to the target, as does a tween still waiting out its delay.
    const struct {
        int loops;
        LoopType type;
        float delay, end;
    } cases[] = {
        {1, LoopType::Restart, 0, 10}, {3, LoopType::Restart, 0, 10}, {2, LoopType::Yoyo, 0, 2},
        {3, LoopType::Yoyo, 0, 10},    {-1, LoopType::Yoyo, 0, 10},   {1, LoopType::Restart, 5, 10},  // not started
    };
    for (auto c : cases) {
        Runner r;
        r.value = 2;
        int completed = 0;
        auto h = r.Linear(10, 1).SetLoops(c.loops, c.type).SetDelay(c.delay).OnComplete([&] { ++completed; });
        r.tweens.Tick(0.25f, 0.25f);
        h.Kill(true);
        // The second kill and the tick after it must not complete the tween again.
        h.Kill(true);
        r.tweens.Tick(1, 1);
        EXPECT_FLOAT_EQ(r.value, c.end) << c.loops << " loops, delay " << c.delay;
        EXPECT_EQ(completed, 1) << c.loops << " loops, delay " << c.delay;
    }
}

TEST(Tweens, YoyoGoesThereAndBackAtKnownTimes) {
    Runner r;
    int completed = 0;
    r.Linear(10, 1).SetLoops(4, LoopType::Yoyo).OnComplete([&] { ++completed; });
    // Every second leg runs backwards: 1.25 s is a quarter into leg two, 10 − 2.5 = 7.5, and 2.5 s
    // is halfway through leg three, going up again.
    const std::pair<float, float> expected[] = {{0.25f, 2.5f}, {1.f, 10.f},   {1.25f, 7.5f}, {1.75f, 2.5f},
                                                {2.5f, 5.f},   {3.25f, 7.5f}, {3.75f, 2.5f}};
    float now = 0;
    for (auto [time, value] : expected) {
        r.tweens.Tick(time - now, time - now);
        now = time;
        EXPECT_FLOAT_EQ(r.value, value) << "at " << time;
    }
    EXPECT_EQ(completed, 0);
    r.tweens.Tick(0.25f, 0.25f);
    EXPECT_FLOAT_EQ(r.value, 0);  // an even number of there-and-back loops ends at the start
    EXPECT_EQ(completed, 1);
}

TEST(Tweens, EasedYoyoPlaysTheCurveBackwards) {
    Runner r;
    r.Linear(1, 1).SetEase(Ease::InQuad).SetLoops(2, LoopType::Yoyo);
    r.tweens.Tick(1.25f, 1.25f);
    // At 1.25 s the way back has 0.75 of the curve left, so the value is 0.75² = 0.5625. Easing
    // the way back as a tween of its own would give 1 − 0.25² = 0.9375.
    EXPECT_FLOAT_EQ(r.value, EaseProgress(Ease::InQuad, 0.75f));
}

TEST(Tweens, RestartLoopsRunTheirCountEvenWhenOneTickSpansSeveral) {
    // The steps divide a loop evenly, straddle loop ends, or cover all three loops at once.
    for (float dt : {0.25f, 0.7f, 5.f}) {
        Runner r;
        int completed = 0, restarts = 0;
        float last = 0;
        auto h = r.Linear(10, 1).SetLoops(3).OnComplete([&] { ++completed; });
        h.OnStep([&] {
            // A drop in the value marks the start of a new loop.
            if (r.value < last) ++restarts;
            last = r.value;
        });
        // Stops one tick short of the 3 s total, so the tick after the loop must be the one that
        // completes. With 0.7 that is four ticks to 2.8 s and then 3.5 s; with 5 the loop runs no
        // tick at all. The small margin keeps rounding in elapsed from adding a tick.
        for (float elapsed = dt; elapsed < 3.f - 1e-4f; elapsed += dt) r.tweens.Tick(dt, dt);
        EXPECT_TRUE(h.IsActive()) << dt;
        EXPECT_EQ(completed, 0) << dt;
        r.tweens.Tick(dt, dt);
        EXPECT_EQ(completed, 1) << dt;
        EXPECT_FLOAT_EQ(r.value, 10) << dt;
        // A single tick of 5 s writes no falling value, so restarts can be counted only for the
        // shorter steps.
        if (dt < 1) {
            EXPECT_EQ(restarts, 2) << dt;
        }
    }
}

TEST(Tweens, EndlessLoopsNeverComplete) {
    Runner r;
    int completed = 0;
    auto spin = r.Linear(720, 2).SetLoops(-1).OnComplete([&] { ++completed; });
    for (int i = 0; i < 990; ++i) r.tweens.Tick(0.05f, 0.05f);  // 24.75 turns
    EXPECT_TRUE(spin.IsActive());
    EXPECT_EQ(completed, 0);
    // 49.5 s at 2 s a loop leaves three quarters of a loop, 0.75 × 720 = 540. The tolerance
    // absorbs the rounding of 990 added steps.
    EXPECT_NEAR(r.value, 540, 1);
}

TEST(Tweens, EndlessLoopThatTakesNoTimeRunsOncePerTick) {
    Tweens t;
    int steps = 0;
    // A loop of zero length leaves the tick's time unspent, so the runner has to stop after one
    // pass instead of looping until none is left.
    t.FromTo(0.f, 1.f, 0, [](float) {}).SetLoops(-1).OnStep([&] { ++steps; });
    for (int i = 0; i < 3; ++i) t.Tick(1, 1);
    EXPECT_EQ(steps, 3);
}

TEST(Tweens, TimeScaleZeroStopsOnlyScaledTweens) {
    Runner r;
    float unscaled = 0;
    auto scaled = r.Linear(10, 1);
    r.tweens.FromTo(0.f, 10.f, 1, [&](float v) { unscaled = v; }).SetEase(Ease::Linear).SetUnscaled();
    r.tweens.Tick(0.25f, 0.25f);
    for (int i = 0; i < 2; ++i) r.tweens.Tick(0, 0.25f);  // paused
    EXPECT_FLOAT_EQ(r.value, 2.5f);
    EXPECT_FLOAT_EQ(unscaled, 7.5f);
    EXPECT_TRUE(scaled.IsActive());
    // The scaled tween goes on from 2.5, with nothing to catch up from the pause.
    r.tweens.Tick(0.25f, 0.25f);
    EXPECT_FLOAT_EQ(r.value, 5);
}

TEST(Tweens, CallbackMayKillTweensOnEitherSideOfItInTheSameTick) {
    Tweens t;
    float before = 0, after = 0;
    int beforeDone = 0, afterDone = 0;
    auto early = t.FromTo(0.f, 10.f, 2, [&](float v) { before = v; }).SetEase(Ease::Linear);
    early.OnComplete([&] { ++beforeDone; });
    // Declared empty because the killer has to be created between early and late, yet its callback
    // must reach late. The capture by reference sees the handle assigned further down.
    TweenHandle late;
    t.FromTo(0.f, 1.f, 0.5f, [](float) {}).OnComplete([&] {
        early.Kill();
        late.Kill();
    });
    late = t.FromTo(0.f, 10.f, 2, [&](float v) { after = v; }).SetEase(Ease::Linear);
    late.OnComplete([&] { ++afterDone; });
    t.Tick(0.25f, 0.25f);
    t.Tick(0.25f, 0.25f);           // the killer completes here, between the two
    EXPECT_FLOAT_EQ(before, 2.5f);  // advanced before the kill
    EXPECT_FLOAT_EQ(after, 1.25f);  // killed before its turn: not advanced
    // Long enough to finish both tweens if either were still alive.
    t.Tick(5, 5);
    EXPECT_FLOAT_EQ(before, 2.5f);
    EXPECT_FLOAT_EQ(after, 1.25f);
    EXPECT_EQ(beforeDone + afterDone, 0);
    EXPECT_EQ(t.ActiveCount(), 0);
}

TEST(Tweens, CallbacksMayStopOrRestartTheirOwnTween) {
    Runner r;
    int completed = 0;
    // The handle exists before the tween so that the callback can capture it; the callback first
    // runs in Tick, after the assignment.
    TweenHandle self;
    self = r.Linear(10, 1).OnStep([&] {
        if (r.value >= 5) self.Kill();
    });
    self.OnComplete([&] { ++completed; });
    // The value reaches 5 on the second tick and the tween kills itself there; six more ticks
    // would otherwise take it to 10 and complete it.
    for (int i = 0; i < 8; ++i) r.tweens.Tick(0.25f, 0.25f);
    EXPECT_FLOAT_EQ(r.value, 5);
    EXPECT_EQ(completed, 0);

    // Completing itself from OnStep raises OnComplete once, not again from the natural end.
    TweenHandle jumper;
    jumper = r.Linear(20, 1).OnStep([&] { jumper.Kill(true); }).OnComplete([&] { ++completed; });
    r.tweens.Tick(0.25f, 0.25f);
    EXPECT_FLOAT_EQ(r.value, 20);
    EXPECT_EQ(completed, 1);

    // A tween started from OnComplete first plays on the next tick.
    float chained = -1;
    r.tweens.FromTo(0.f, 1.f, 0.1f, [](float) {}).OnComplete([&] {
        r.tweens.FromTo(0.f, 4.f, 1, [&](float v) { chained = v; }).SetEase(Ease::Linear);
    });
    // The first tween ends after 0.1 s, but the 0.15 s left in this tick are not handed to the
    // tween its callback starts.
    r.tweens.Tick(0.25f, 0.25f);
    EXPECT_FLOAT_EQ(chained, -1);
    r.tweens.Tick(0.25f, 0.25f);
    EXPECT_FLOAT_EQ(chained, 1);
}

TEST(Tweens, KillTargetStopsEveryTweenOfThatObjectOnly) {
    Tweens t;
    int a = 0, b = 0;
    int completions = 0;
    float aValue = 0, bValue = 0, stepAfter = 0;
    t.FromTo(0.f, 1.f, 1, [&](float v) { aValue = v; }).SetTarget(&a).OnComplete([&] { ++completions; });
    t.FromTo(0.f, 1.f, 1, [](float) {}).SetTarget(&a);
    auto other = t.FromTo(0.f, 1.f, 1, [&](float v) { bValue = v; }).SetTarget(&b).SetEase(Ease::Linear);
    // A sequence of another object whose first step writes to `a`: the step dies, the sequence goes on.
    auto seq = t.Sequence();
    seq.Append(t.FromTo(0.f, 1.f, 1, [&](float v) { aValue = v; }).SetTarget(&a))
        .Append(t.FromTo(0.f, 1.f, 1, [&](float v) { stepAfter = v; }).SetEase(Ease::Linear));
    seq.SetTarget(&b);

    t.Tick(0.25f, 0.25f);
    EXPECT_TRUE(t.IsTweening(&a));
    // Two tweens of their own plus the step inside the sequence, although the sequence itself
    // belongs to b.
    EXPECT_EQ(t.KillTarget(&a), 3);
    EXPECT_EQ(t.KillTarget(&a), 0);
    // Null matches nothing, not even tweens without a target, such as the second step of the
    // sequence.
    EXPECT_EQ(t.KillTarget(nullptr), 0);
    EXPECT_FALSE(t.IsTweening(&a));
    const float frozen = aValue;
    t.Tick(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(aValue, frozen);
    EXPECT_EQ(completions, 0);
    EXPECT_FLOAT_EQ(bValue, 0.75f);
    // The killed step takes up no time, so the next one gets the whole 0.5 s tick.
    EXPECT_FLOAT_EQ(stepAfter, 0.5f);
    EXPECT_TRUE(other.IsActive());

    // Counts the plain tween and the sequence. The step without a target reaches 1 because
    // completing the sequence finishes what it holds.
    EXPECT_EQ(t.KillTarget(&b, true), 2);
    EXPECT_FLOAT_EQ(bValue, 1);
    EXPECT_FLOAT_EQ(stepAfter, 1);
}

TEST(Tweens, BadTimesNeitherHangNorPoisonValues) {
    Log::StartCapture();
    Runner r;
    int completed = 0;
    r.Linear(4, std::numeric_limits<float>::quiet_NaN()).OnComplete([&] { ++completed; });
    auto h = r.tweens.FromTo(0.f, 1.f, 1, [](float) {}).SetDelay(-3).SetLoops(-1);
    // A NaN or negative step counts as no time, so the value stays at 0.
    r.tweens.Tick(std::numeric_limits<float>::quiet_NaN(), -1);
    EXPECT_FLOAT_EQ(r.value, 0);
    // An infinite step must not keep the endless tween looping inside this call.
    r.tweens.Tick(std::numeric_limits<float>::infinity(), 0);
    r.tweens.Tick(0.1f, 0.1f);
    EXPECT_FLOAT_EQ(r.value, 4);
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(h.IsActive());
    EXPECT_TRUE(Log::HasLineContaining("duration"));
    Log::StopCapture();
}

TEST(Tweens, ValuesThatAreNotNumbersNeverReachTheSetterButTheTweenStillEnds) {
    Log::StartCapture();
    Tweens t;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    int sets = 0, completed = 0;
    // A generic lambda lets one counter serve as the setter for float, Vec2 and Vec3 values.
    auto count = [&](auto) { ++sets; };
    t.FromTo(0.f, nan, 1, count).OnComplete([&] { ++completed; });
    // One NaN component is enough to hold back the whole vector. Here it comes from the getter,
    // above from the target.
    t.To<Vec3>([&] { return Vec3(nan, 0, 0); }, count, Vec3(1, 1, 1), 1).OnComplete([&] { ++completed; });
    t.Shake(Vec2(nan, 0), count, {.Duration = 1});
    t.Path([&] { return Vec3(0, nan, 0); }, count, {{1, 1, 0}}, 1);
    for (int i = 0; i < 5; ++i) t.Tick(0.25f, 0.25f);
    EXPECT_EQ(sets, 0);
    // Only the first two tweens register a completion; both must end on time though nothing was
    // ever set.
    EXPECT_EQ(completed, 2);
    EXPECT_TRUE(Log::HasLineContaining("not a number"));
    Log::StopCapture();
}

TEST(Tweens, HandlesOutliveTheirRunnerHarmlessly) {
    TweenHandle h;
    TweenSequence s;
    {
        Tweens t;
        h = t.FromTo(0.f, 1.f, 1, [](float) {});
        s = t.Sequence();
    }
    EXPECT_FALSE(h.IsActive());
    // With the runner gone, each call on a handle or sequence has to do nothing, including
    // appending one dead object to another.
    h.Kill(true);
    h.SetLoops(3).OnComplete([] {});
    s.Append(h).AppendInterval(1).AppendCallback([] {});
    EXPECT_FALSE(s.IsActive());
}

TEST(Tweens, CurrentIsTheRunnerSetUntilItDies) {
    // Held by pointer so that the runner can be destroyed in mid-test while it is the current one.
    auto t = std::make_unique<Tweens>();
    Tweens::SetCurrent(t.get());
    EXPECT_EQ(&Tweens::Current(), t.get());
    t.reset();
    EXPECT_NE(&Tweens::Current(), nullptr);  // a fallback, not a dangling runner
    Tweens other;
    Tweens::SetCurrent(&other);
    EXPECT_EQ(&Tweens::Current(), &other);
    // Leaves no runner set for tests that run later in the same process.
    Tweens::SetCurrent(nullptr);
}
