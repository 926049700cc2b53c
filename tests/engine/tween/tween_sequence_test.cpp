/*
 * Exercises sequences, which own tweens, intervals and callbacks and play them one after another.
 * The tests build steps with the fixture, append them to a sequence of the same runner, advance
 * time by hand and compare the value and a log that callbacks add letters to. Appending takes a
 * tween away from the runner, so it waits for its turn and no longer counts as active by itself.
 * Looping, both kinds of kill, refused steps and unscaled time are covered as well.
 */
#include "engine/tween/tween_sequence.hpp"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.hpp"
#include "engine/tween/tweens.hpp"

using namespace engine;

namespace {

// The getter and setter capture this, so a Fixture must stay where it is once To has made a tween.
struct Fixture {
    Tweens tweens;
    float value = 0;
    std::string log;
    TweenHandle To(float to, float duration) {
        return tweens.To<float>([this] { return value; }, [this](float v) { value = v; }, to, duration)
            .SetEase(Ease::Linear);
    }
    void Tick(float dt) { tweens.Tick(dt, dt); }
};

}  // namespace

TEST(TweenSequence, PlaysStepsIntervalsAndCallbacksInOrder) {
    Fixture f;
    auto seq = f.tweens.Sequence();
    seq.Append(f.To(1, 1))
        .AppendInterval(0.5f)
        .AppendCallback([&] { f.log += "c"; })
        .Append(f.To(3, 1))  // starts from where the first step left the value
        .AppendCallback([&] { f.log += "d"; });
    seq.OnComplete([&] { f.log += "!"; });
    EXPECT_EQ(f.tweens.ActiveCount(), 1);  // the steps no longer play on their own

    // The first step ends at 1 s and the interval at 1.5 s, so the second step runs from 1.5 to
    // 2.5 s and is halfway from 1 to 3 at 2 s. Its end, the last callback and the completion all
    // fall into one tick.
    const struct {
        float time, value;
        const char* log;
    } expected[] = {{0.5f, 0.5f, ""}, {1.f, 1.f, ""},     {1.25f, 1.f, ""}, {1.5f, 1.f, "c"},
                    {2.f, 2.f, "c"},  {2.5f, 3.f, "cd!"}, {4.f, 3.f, "cd!"}};
    float now = 0;
    for (auto e : expected) {
        f.Tick(e.time - now);
        now = e.time;
        EXPECT_FLOAT_EQ(f.value, e.value) << "at " << e.time;
        EXPECT_EQ(f.log, e.log) << "at " << e.time;
    }
    EXPECT_FALSE(seq.IsActive());
}

TEST(TweenSequence, OneLongTickRunsEveryStepItCovers) {
    Fixture f;
    auto seq = f.tweens.Sequence();
    seq.Append(f.To(1, 1)).AppendCallback([&] { f.log += "a"; }).AppendInterval(1).Append(f.To(5, 2));
    f.Tick(3);  // 1 s into the last step, which started from 1
    // 1 + (5 − 1) × 1/2 = 3; a start read when the step was created, at 0, would give 2.5.
    EXPECT_FLOAT_EQ(f.value, 3);
    EXPECT_EQ(f.log, "a");
}

TEST(TweenSequence, EndlessLoopRestartsFromTheCapturedStart) {
    // A blink: to the highlight and back to the remembered value, forever.
    Fixture f;
    f.value = 1;
    auto seq = f.tweens.Sequence();
    seq.Append(f.To(0, 0.5f)).Append(f.To(1, 0.5f)).SetLoops(-1);
    // One pass lasts 1 s, so 1.25 is 0.25 s into the second fade from 1 to 0, and 1.5 is its end.
    const std::pair<float, float> expected[] = {{0.25f, 0.5f}, {0.5f, 0.f}, {0.75f, 0.5f}, {1.25f, 0.5f}, {1.5f, 0.f}};
    float now = 0;
    for (auto [time, value] : expected) {
        f.Tick(time - now);
        now = time;
        EXPECT_FLOAT_EQ(f.value, value) << "at " << time;
    }
    seq.Kill();
    f.Tick(0.25f);
    EXPECT_FLOAT_EQ(f.value, 0);  // stopped where it was
}

TEST(TweenSequence, FiniteLoopsRaiseCallbacksEveryPassAndCompleteOnce) {
    Fixture f;
    int completed = 0;
    auto seq = f.tweens.Sequence();
    seq.AppendInterval(0.5f).AppendCallback([&] { f.log += "x"; }).SetLoops(3, LoopType::Yoyo);
    seq.OnComplete([&] { ++completed; });
    // Ten ticks make 2.5 s while the three passes need 1.5 s; the spare second shows that nothing
    // fires after the end. Yoyo does not drop the callback on the way back.
    for (int i = 0; i < 10; ++i) f.Tick(0.25f);
    EXPECT_EQ(f.log, "xxx");
    EXPECT_EQ(completed, 1);
}

TEST(TweenSequence, KillWithCompletionFinishesTheRemainingStepsInOrder) {
    Fixture f;
    int stepDone = 0;
    auto seq = f.tweens.Sequence();
    seq.Append(f.To(2, 1).OnComplete([&] { ++stepDone; }))
        .AppendCallback([&] { f.log += "a"; })
        .Append(f.To(7, 1))
        .AppendCallback([&] { f.log += "b"; });
    seq.OnComplete([&] { f.log += "!"; });
    f.Tick(0.5f);
    // The kill comes halfway through the first step. It must finish that step with its own
    // OnComplete, then run the callback, the step that had not begun and the last callback before
    // the sequence completes.
    seq.Kill(true);
    EXPECT_FLOAT_EQ(f.value, 7);
    EXPECT_EQ(f.log, "ab!");
    EXPECT_EQ(stepDone, 1);
    // A sequence that is over ignores a second kill, so no callback repeats.
    seq.Kill(true);
    EXPECT_EQ(f.log, "ab!");
}

TEST(TweenSequence, KillWithoutCompletionSilencesEverythingInside) {
    Fixture f;
    auto step = f.To(2, 1);
    step.OnComplete([&] { f.log += "s"; });
    auto seq = f.tweens.Sequence();
    seq.Append(step).AppendCallback([&] { f.log += "a"; });
    seq.OnComplete([&] { f.log += "!"; });
    f.Tick(0.5f);
    seq.Kill();
    // The step's handle dies with the sequence that owns it.
    EXPECT_FALSE(step.IsActive());
    f.Tick(2);
    // Half of the way from 0 to 2, where the kill left it.
    EXPECT_FLOAT_EQ(f.value, 1);
    EXPECT_EQ(f.log, "");
}

TEST(TweenSequence, CallbackThatKillsItsSequenceStopsTheLaterSteps) {
    Fixture f;
    TweenSequence seq = f.tweens.Sequence();
    seq.AppendCallback([&] { f.log += "a"; })
        .AppendCallback([&] {
            f.log += "b";
            seq.Kill();
        })
        .AppendCallback([&] { f.log += "c"; })
        .Append(f.To(5, 1));
    // Callbacks take no time, so the first tick reaches the kill while the sequence is still
    // walking through its steps. It must stop right there, before "c" and before the tween begins.
    f.Tick(0.5f);
    f.Tick(0.5f);
    EXPECT_EQ(f.log, "ab");
    EXPECT_FLOAT_EQ(f.value, 0);
}

TEST(TweenSequence, KillingOneStepSkipsIt) {
    Fixture f;
    auto first = f.To(5, 1);
    auto seq = f.tweens.Sequence();
    seq.Append(first).AppendCallback([&] { f.log += "a"; });
    f.Tick(0.5f);
    first.Kill();
    // A tick this short shows that the sequence does not wait out the half second the killed step
    // had left.
    f.Tick(0.01f);
    EXPECT_EQ(f.log, "a");
    EXPECT_FLOAT_EQ(f.value, 2.5f);
    EXPECT_FALSE(seq.IsActive());
}

TEST(TweenSequence, RefusesStepsItCannotOwn) {
    Log::StartCapture();
    Fixture f;
    Tweens elsewhere;
    // A tween of zero duration, so the short tick below ends it and leaves a handle to something
    // already over.
    auto finished = f.To(1, 0);
    f.Tick(0.1f);
    auto seq = f.tweens.Sequence();
    auto outer = f.tweens.Sequence();
    auto step = f.To(1, 1);
    seq.Append(step);
    // Nesting is allowed: outer now holds seq, which holds step. The refusals below depend on this
    // arrangement.
    outer.Append(seq);
    outer.Append(step);                                       // already in a sequence
    seq.Append(outer);                                        // would hold itself
    seq.Append(seq);                                          // itself
    seq.Append(finished);                                     // over
    seq.Append(elsewhere.FromTo(0.f, 1.f, 1, [](float) {}));  // another runner's
    EXPECT_TRUE(Log::HasLineContaining("cannot be appended"));
    // A refused tween is left as it was and goes on playing in its own runner.
    EXPECT_EQ(elsewhere.ActiveCount(), 1);
    EXPECT_EQ(f.tweens.ActiveCount(), 1);  // only `outer` plays on its own
    f.Tick(2);
    EXPECT_FLOAT_EQ(f.value, 1);
    EXPECT_FALSE(outer.IsActive());

    // An empty sequence is over on its first tick; later steps have nowhere to go and play on their own.
    auto empty = f.tweens.Sequence();
    f.Tick(0.1f);
    auto late = f.To(3, 1);
    empty.Append(late);
    EXPECT_TRUE(Log::HasLineContaining("sequence that is over"));
    f.Tick(1);
    EXPECT_FLOAT_EQ(f.value, 3);
    Log::StopCapture();
}

TEST(TweenSequence, EndlessPassOfOnlyCallbacksRunsOncePerTick) {
    Fixture f;
    auto seq = f.tweens.Sequence();
    seq.AppendCallback([&] { f.log += "x"; }).SetLoops(-1);
    // A pass without duration never uses up the tick, so looping until the time is spent would not
    // return. One pass per tick gives three letters.
    for (int i = 0; i < 3; ++i) f.Tick(0.1f);
    EXPECT_EQ(f.log, "xxx");
}

TEST(TweenSequence, PausedTimeStopsItUnlessUnscaled) {
    Fixture f;
    auto seq = f.tweens.Sequence();
    seq.AppendInterval(0.5f).AppendCallback([&] { f.log += "s"; });
    auto real = f.tweens.Sequence();
    real.AppendInterval(0.5f).AppendCallback([&] { f.log += "u"; }).SetUnscaled();
    // The first argument is scaled time and the second real time. One real second passes while
    // scaled time stands still, so only the unscaled sequence gets past its interval.
    for (int i = 0; i < 4; ++i) f.tweens.Tick(0, 0.25f);
    EXPECT_EQ(f.log, "u");
}
