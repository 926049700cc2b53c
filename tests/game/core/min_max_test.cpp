/*
 * Checks ranges between two bounds of floats, vectors or colours: emptiness, centre, random picks,
 * sums and text. A pick from a vector or colour range uses one fraction for all components, so it
 * lies on the segment between the bounds and not just anywhere in the box they span. Tests that
 * pick at random seed the shared generator first, so that a failure can be repeated.
 */
#include "game/core/min_max.hpp"

#include <gtest/gtest.h>

#include "engine/core/rng.hpp"

using namespace Core;
using engine::Color;
using engine::Vec2;
using engine::Vec3;

TEST(MinMax, EmptinessIsExactForFloatsAndApproximateForVectorsAndColours) {
    EXPECT_TRUE(MinMaxFloat(0, 0).IsEmpty());
    EXPECT_FALSE(MinMaxFloat(0, 0.0001f).IsEmpty());
    // A tolerance would swallow a gap this small, so this row pins the exact comparison for
    // floats. The next one shows the contrast: vectors that differ by 0.000001 still count as
    // equal.
    EXPECT_FALSE(MinMaxFloat(0, 1e-7f).IsEmpty());
    EXPECT_TRUE(MinMaxVector2(Vec2(0, 0.000001f), Vec2(0, 0)).IsEmpty());
    EXPECT_FALSE(MinMaxVector2(Vec2(0, 0.001f), Vec2(0, 0)).IsEmpty());
    EXPECT_TRUE(MinMaxVector3().IsEmpty());
    EXPECT_FALSE(MinMaxVector3(Vec3(), Vec3(0, 0, 1)).IsEmpty());
    EXPECT_TRUE(MinMaxColor(Color(0, 0, 0, 0), Color(0, 0, 0, 0.000001f)).IsEmpty());
    EXPECT_FALSE(MinMaxColor(Color(0, 0, 0, 0), Color(0, 0, 0, 1)).IsEmpty());  // opaque black is a colour
}

TEST(MinMax, FloatRandStaysInsideBoundsGivenInEitherOrder) {
    engine::Rng::Global().Seed(7);
    // The larger bound comes first on purpose; the centre is (5 + 1) / 2 = 3 either way.
    const MinMaxFloat reversed(5, 1);
    EXPECT_FLOAT_EQ(reversed.Center(), 3);
    bool low = false, high = false;
    for (int i = 0; i < 2000; ++i) {
        float v = reversed.Rand();
        ASSERT_GE(v, 1);
        ASSERT_LE(v, 5);
        // A constant would pass the bounds checks too, so the lowest and the highest quarter of
        // the range must each be hit at least once.
        low |= v < 2;
        high |= v > 4;
    }
    EXPECT_TRUE(low && high) << "the picks should spread over the range";
    EXPECT_FLOAT_EQ(MinMaxFloat(2, 2).Rand(), 2);
}

TEST(MinMax, VectorAndColourRandLieOnTheSegmentBetweenTheBounds) {
    engine::Rng::Global().Seed(11);
    const MinMaxVector3 v3(Vec3(0, 0, 0), Vec3(2, 4, 6));
    const MinMaxVector2 v2(Vec2(1, 1), Vec2(3, -1));
    const MinMaxColor c(Color(0, 0, 0, 0), Color(1, 0.5f, 0.25f, 1));
    for (int i = 0; i < 200; ++i) {
        Vec3 p = v3.Rand();
        // x runs from 0 to 2, so half of it recovers the fraction that y and z must share: at t =
        // 0.25 the point is (0.5, 1, 1.5).
        float t = p.x / 2;
        ASSERT_GE(t, 0);
        ASSERT_LE(t, 1);
        ASSERT_NEAR(p.y, 4 * t, 1e-5f);
        ASSERT_NEAR(p.z, 6 * t, 1e-5f);

        Vec2 q = v2.Rand();
        ASSERT_NEAR(q.x - 1, 1 - q.y, 1e-5f);  // (1,1) + (2,-2)·t

        Color k = c.Rand();
        // Red runs from 0 to 1 and so equals the fraction itself; alpha has to follow it like the
        // other channels.
        ASSERT_NEAR(k.g, k.r * 0.5f, 1e-5f);
        ASSERT_NEAR(k.b, k.r * 0.25f, 1e-5f);
        ASSERT_NEAR(k.a, k.r, 1e-5f);
    }
}

TEST(MinMax, CentresSettersSumsAndText) {
    EXPECT_EQ(MinMaxVector2(Vec2(0, 2), Vec2(4, 6)).Center(), Vec2(2, 4));
    EXPECT_EQ(MinMaxColor(Color(0, 0, 0, 0), Color(1, 1, 1, 1)).Center(), Color(0.5f, 0.5f, 0.5f, 0.5f));

    MinMaxVector3 r(Vec3(1, 1, 1), Vec3(2, 2, 2));
    // Adding two ranges adds Min to Min and Max to Max, while adding a single vector, as below,
    // shifts both bounds by it.
    MinMaxVector3 sum = r + MinMaxVector3(Vec3(1, 0, 0), Vec3(0, 1, 0));
    EXPECT_EQ(sum.Min, Vec3(2, 1, 1));
    EXPECT_EQ(sum.Max, Vec3(2, 3, 2));
    MinMaxVector3 moved = r + Vec3(0, 0, 10);
    EXPECT_EQ(moved.Min, Vec3(1, 1, 11));
    EXPECT_EQ(moved.Max, Vec3(2, 2, 12));
    EXPECT_EQ(r.Min, Vec3(1, 1, 1)) << "sums make new ranges";

    MinMaxFloat f;
    f.SetMin(0.25f);
    f.SetMax(0.85f);
    EXPECT_EQ(f.ToString(), "MinMaxFloat : 0.25 : 0.85");
    // Searching backwards from position 0 can match only at the start, so this checks the prefix
    // and leaves the number format open.
    EXPECT_EQ(r.ToString().rfind("MinMaxVector3 : ", 0), 0u) << r.ToString();
}
