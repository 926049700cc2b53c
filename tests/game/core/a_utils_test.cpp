/*
 * Checks static helpers that turn a point about a pivot, supply extreme integer markers and
 * replace the alpha of a colour. Angles are in degrees, and z is taken from the point, not from
 * the pivot.
 */
#include "game/core/a_utils.hpp"

#include <gtest/gtest.h>

#include <climits>

using Core::AUtils;
using engine::Color;
using engine::Vec3;

TEST(AUtils, RotatesCounterClockwiseAboutAPivotAndKeepsZ) {
    // In the 45 degree row the offset from the pivot is (2, 2), of length 2.828427; turned by 45
    // it points straight up, giving (1, 1 + 2.828427).
    const struct {
        Vec3 point, pivot;
        float angle;
        Vec3 expected;
    } cases[] = {
        {{1, 0, 0}, {0, 0, 0}, 90, {0, 1, 0}},  {{1, 0, 0}, {0, 0, 0}, -90, {0, -1, 0}},
        {{2, 1, 5}, {1, 1, 0}, 180, {0, 1, 5}}, {{3, 3, 0}, {1, 1, 0}, 45, {1, 1 + 2.828427f, 0}},
        {{1, 2, 0}, {1, 2, 0}, 33, {1, 2, 0}},  {{1, 0, 0}, {0, 0, 0}, 360, {1, 0, 0}},
    };
    for (const auto& c : cases) {
        Vec3 got = AUtils::RotatePointAroundPivot(c.point, c.pivot, c.angle);
        EXPECT_NEAR((got - c.expected).Magnitude(), 0, 1e-5f) << c.angle << " " << got.ToString();
    }
}

TEST(AUtils, MarkersAndColourAlpha) {
    EXPECT_EQ(AUtils::NegativeInfinity, engine::Vec2Int(INT_MIN, INT_MIN));
    EXPECT_EQ(AUtils::PositiveInfinity, engine::Vec2Int(INT_MAX, INT_MAX));
    EXPECT_EQ(AUtils::SetColorAlpha(Color(0.1f, 0.2f, 0.3f, 1), 0.25f), Color(0.1f, 0.2f, 0.3f, 0.25f));
    EXPECT_EQ(AUtils::EmptyColor, Color(0, 0, 0, 0));
}
