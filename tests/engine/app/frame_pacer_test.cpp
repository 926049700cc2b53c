// The windowed loop's pacing, on a clock the test moves by hand.
#include "engine/app/frame_pacer.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace {

struct FakeTime {
    double Now = 100;
    std::vector<double> Sleeps;
    engine::FramePacer Pacer(double fps) {
        return engine::FramePacer(
            fps, [this] { return Now; },
            [this](double s) {
                Sleeps.push_back(s);
                Now += s;
            });
    }
};

TEST(FramePacer, AFastLoopSleepsToTheFrameRateWithoutDrift) {
    FakeTime t;
    auto pacer = t.Pacer(60);
    pacer.Wait();  // the first frame sets the beat
    for (int i = 0; i < 600; ++i) {
        t.Now += 0.004;  // a 4 ms frame
        pacer.Wait();
    }
    ASSERT_EQ(t.Sleeps.size(), 600u);
    EXPECT_NEAR(t.Sleeps.front(), 1.0 / 60 - 0.004, 1e-9);
    // 600 frames at 60 Hz take ten seconds from the first, not ten plus the sum of rounding errors.
    EXPECT_NEAR(t.Now, 110.0, 1e-6);
}

TEST(FramePacer, LateFramesNeverWaitAndDoNotCatchUpInABurst) {
    FakeTime t;
    auto pacer = t.Pacer(60);
    pacer.Wait();
    t.Now += 0.5;  // a long stall (a scene load)
    pacer.Wait();
    EXPECT_TRUE(t.Sleeps.empty());
    // After the stall the next fast frame waits a whole frame's remainder again, rather than running the thirty
    // missed frames back to back.
    t.Now += 0.002;
    pacer.Wait();
    ASSERT_EQ(t.Sleeps.size(), 1u);
    EXPECT_NEAR(t.Sleeps[0], 1.0 / 60 - 0.002, 1e-9);

    // Slightly late keeps the beat: the next frame is due on time.
    const double due = t.Now + 1.0 / 60;
    t.Now = due + 0.001;
    pacer.Wait();
    t.Now += 0.002;
    pacer.Wait();
    EXPECT_NEAR(t.Now, due + 1.0 / 60, 1e-9);
}

TEST(FramePacer, ARateOfZeroOrNonsenseNeverWaits) {
    for (double fps : {0.0, -5.0, std::numeric_limits<double>::quiet_NaN()}) {
        FakeTime t;
        auto pacer = t.Pacer(fps);
        for (int i = 0; i < 10; ++i) pacer.Wait();
        EXPECT_TRUE(t.Sleeps.empty()) << fps;
    }
}

}  // namespace
