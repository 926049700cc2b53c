/*
 * Tests shaking at two levels. ShakeCurve::Make turns settings and a random generator into a list
 * of offsets, which is checked directly for its ends, bounds and direction. The Shake tweens then
 * add such movement to a base value inside a runner, where ticking to the end or killing with
 * completion must land on the base again.
 */
#include "engine/tween/shake_tween.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "engine/tween/tweens.hpp"

using namespace engine;

TEST(ShakeCurve, RestsAtBothEndsAndStaysWithinTheFadingStrength) {
    Rng rng;
    rng.Seed(7);
    const ShakeSettings settings{.Duration = 0.5f, .Strength = 2, .Vibrato = 10, .Randomness = 90, .FadeOut = true};
    for (bool oneAxis : {false, true}) {
        const auto curve = ShakeCurve::Make(settings, oneAxis, rng);
        const auto& p = curve.Points();
        ASSERT_EQ(p.size(), 6u);  // 0.5 s × 10 per second, plus the final rest
        EXPECT_EQ(p.front(), Vec2());
        EXPECT_EQ(p.back(), Vec2());
        const float n = float(p.size() - 1);
        for (size_t i = 1; i + 1 < p.size(); ++i) {
            // With six points n is 5, so the limit falls from 2 × (1 − 1/5) = 1.6 at point 1 to
            // 0.4 at point 4.
            EXPECT_LE(p[i].Magnitude(), 2 * (1 - float(i) / n) + 1e-4f) << i;
            if (oneAxis) {
                EXPECT_EQ(p[i].y, 0);
            }
        }
        EXPECT_GT(p[1].Magnitude(), 1.f);  // the first offset is strong
    }
}

TEST(ShakeCurve, WithoutRandomnessItSwingsStraightBackAndForth) {
    Rng rng;
    const auto curve =
        ShakeCurve::Make({.Duration = 1, .Strength = 1, .Vibrato = 6, .Randomness = 0, .FadeOut = false}, false, rng);
    const auto& p = curve.Points();
    // Starts at 2 because point 0 is the rest position, which has no opposite swing, and stops
    // before the final rest.
    for (size_t i = 2; i + 1 < p.size(); ++i) EXPECT_EQ(p[i], -p[i - 1]) << i;
}

TEST(ShakeCurve, AbsurdSettingsStayBounded) {
    Rng rng;
    const auto curve =
        ShakeCurve::Make({.Duration = 1e9f, .Strength = -3, .Vibrato = -5, .Randomness = 900}, true, rng);
    // The huge duration must not size the list, and a negative strength is bounded by its
    // magnitude, 3.
    EXPECT_LE(curve.Points().size(), 10001u);
    for (auto v : curve.Points()) EXPECT_LE(v.Magnitude(), 3 + 1e-4f);
    EXPECT_EQ(curve.At(0.5f), curve.At(0.5f));
}

TEST(Shake, MovesAroundTheBaseAndEndsOnIt) {
    Tweens t;
    Rng rng;
    t.SetRng(rng);
    Vec3 scale;
    int completed = 0;
    bool moved = false;
    t.Shake(Vec3(1, 1, 1), [&](Vec3 v) { scale = v; }, {.Duration = 0.5f, .Strength = 0.5f})
        .OnStep([&] {
            moved = moved || !(scale == Vec3(1, 1, 1));
            // A Vec3 shake moves x and y only, so z must hold its base on every step.
            EXPECT_FLOAT_EQ(scale.z, 1);
        })
        .OnComplete([&] { ++completed; });
    for (int i = 0; i < 10; ++i) t.Tick(0.05f, 0.05f);
    EXPECT_TRUE(moved);
    EXPECT_EQ(scale, Vec3(1, 1, 1));
    EXPECT_EQ(completed, 1);
}

TEST(Shake, SameSeedShakesTheSameWayAndCompletingRestoresTheBase) {
    auto run = [](uint64_t seed) {
        Tweens t;
        Rng rng;
        rng.Seed(seed);
        t.SetRng(rng);
        std::vector<float> seen;
        float v = 0;
        auto h = t.Shake(3.f,
                         [&](float x) {
                             v = x;
                             seen.push_back(x);
                         },
                         {.Duration = 1, .Strength = 1});
        for (int i = 0; i < 5; ++i) t.Tick(0.1f, 0.1f);
        // Five ticks of 0.1 s stop halfway through the shake, so the value gets back to 3 only if
        // the kill restores the base.
        h.Kill(true);
        EXPECT_FLOAT_EQ(v, 3);
        return seen;
    };
    // Compares every value written, since the last one is 3 for any seed.
    EXPECT_EQ(run(11), run(11));
    EXPECT_NE(run(11), run(12));
}
