/*
 * Checks the easing curves as plain functions of progress. One test pins what the curves in kAll
 * share, their ends and the clamping outside 0 to 1, and the other samples points that tell the
 * shapes apart. A curve left out of kAll escapes the first test.
 */
#include "engine/tween/ease.hpp"

#include <gtest/gtest.h>

using engine::Ease;
using engine::EaseProgress;

namespace {
constexpr Ease kAll[] = {Ease::Linear,   Ease::InQuad,  Ease::OutQuad,   Ease::InOutQuad,
                         Ease::OutCubic, Ease::OutBack, Ease::InOutSine, Ease::Jump};
}

TEST(Ease, EveryCurveRunsFromZeroToOneAndClampsOutsideTheRange) {
    for (Ease e : kAll) {
        EXPECT_NEAR(EaseProgress(e, 0.f), 0.f, 1e-6f) << int(e);
        EXPECT_NEAR(EaseProgress(e, 1.f), 1.f, 1e-6f) << int(e);
        EXPECT_NEAR(EaseProgress(e, -3.f), 0.f, 1e-6f) << int(e);
        EXPECT_NEAR(EaseProgress(e, 7.f), 1.f, 1e-6f) << int(e);
    }
}

TEST(Ease, CurvesHaveTheirShapeInBetween) {
    // InOutQuad gives 2 × 0.25² = 0.125 at 0.25 and mirrors to 1 − 0.125 = 0.875 at 0.75.
    const struct {
        Ease ease;
        float t, expected;
    } cases[] = {
        {Ease::Linear, 0.3f, 0.3f},       {Ease::InQuad, 0.5f, 0.25f},      {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f}, {Ease::InOutQuad, 0.75f, 0.875f}, {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutSine, 0.5f, 0.5f},    {Ease::Jump, 0.49f, 0.f},         {Ease::Jump, 0.5f, 1.f},
        {Ease::OutBack, 0.7f, 1.0802f},  // overshoots, then settles on 1
    };
    for (auto c : cases) EXPECT_NEAR(EaseProgress(c.ease, c.t), c.expected, 1e-3f) << int(c.ease) << " at " << c.t;
}
