/*
 * Checks a rectangle, possibly tilted, whose outline Go walks edge by edge, calling the visitor
 * with a point, the direction of the edge and its angle in degrees. Walk collects those calls so
 * that they can be compared with expected samples. Every edge with length starts its samples
 * afresh at its own corner, unless the step is longer than the whole perimeter. Steps that cannot
 * advance sensibly and edges without length give no samples, so no NaN reaches the visitor.
 */
#include "game/core/arbitrary_rect.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "engine/core/log.hpp"

using Core::ArbitraryRect;
using engine::Vec3;

namespace {
struct Sample {
    Vec3 point, dir;
    float angle;
};
std::vector<Sample> Walk(const ArbitraryRect& rect, float step) {
    std::vector<Sample> out;
    rect.Go([&](Vec3 p, Vec3 d, float a) { out.push_back({p, d, a}); }, step);
    return out;
}
}  // namespace

TEST(ArbitraryRect, WalksEachEdgeFromItsOwnCorner) {
    // The arguments are the start corner, the direction of the first edge and the size: 2 along
    // that direction and 1 to its left. The perimeter is 2 * (2 + 1) = 6, so a step of 1 gives six
    // samples.
    ArbitraryRect rect(Vec3(0, 0, 0), Vec3(1, 0, 0), Vec3(2, 1, 0));
    EXPECT_FLOAT_EQ(rect.Perimeter(), 6);
    const std::vector<Sample> expected = {
        {{0, 0, 0}, {1, 0, 0}, 0},    {{1, 0, 0}, {1, 0, 0}, 0},    {{2, 0, 0}, {0, 1, 0}, 90},
        {{2, 1, 0}, {-1, 0, 0}, 180}, {{1, 1, 0}, {-1, 0, 0}, 180}, {{0, 1, 0}, {0, -1, 0}, -90},
    };
    auto got = Walk(rect, 1);
    ASSERT_EQ(got.size(), expected.size());
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_NEAR((got[i].point - expected[i].point).Magnitude(), 0, 1e-5f) << i << " " << got[i].point.ToString();
        EXPECT_NEAR((got[i].dir - expected[i].dir).Magnitude(), 0, 1e-5f) << i;
        EXPECT_NEAR(got[i].angle, expected[i].angle, 1e-3f) << i;
    }
}

TEST(ArbitraryRect, NoRemainderCrossesACornerAndScaleForgetsCorners) {
    // Step 0.75 on edges of 2 and 1: samples at 0, 0.75, 1.5 and at 0 on the short edges, not 0.25.
    ArbitraryRect rect(Vec3(1, 1, 0), Vec3(0, 1, 0), Vec3(2, 1, 0));
    auto got = Walk(rect, 0.75f);
    ASSERT_EQ(got.size(), 3u + 2u + 3u + 2u);
    // The first edge runs upwards from (1, 1), so its third sample lies at y = 1 + 2 * 0.75 = 2.5.
    EXPECT_NEAR((got[2].point - Vec3(1, 2.5f, 0)).Magnitude(), 0, 1e-5f);
    EXPECT_NEAR((got[3].point - Vec3(1, 3, 0)).Magnitude(), 0, 1e-5f) << "the second edge starts at its corner";
    EXPECT_NEAR(got[3].angle, 180, 1e-3f);

    // Asking for the corners before scaling gives a stored result the chance to go stale. After
    // Scale the size is (4, 2), so the corner opposite (1, 1) is (1 - 2, 1 + 4) = (-1, 5).
    rect.Corners();
    rect.Scale(2);
    EXPECT_NEAR((rect.Corners()[2] - Vec3(-1, 5, 0)).Magnitude(), 0, 1e-5f);
    EXPECT_FLOAT_EQ(rect.Perimeter(), 12);
}

TEST(ArbitraryRect, BadStepsAndFlatRectanglesGiveNoBadPoints) {
    engine::Log::SetQuiet(true);
    ArbitraryRect rect(Vec3(), Vec3(1, 0, 0), Vec3(2, 1, 0));
    for (float step : {0.f, -1.f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()})
        EXPECT_TRUE(Walk(rect, step).empty()) << step;
    EXPECT_EQ(Walk(rect, 100).size(), 1u) << "a step past the whole perimeter ends the walk after the first sample";

    // A flat rectangle has two edges of zero length: they have no direction to report.
    auto flat = Walk(ArbitraryRect(Vec3(), Vec3(1, 0, 0), Vec3(2, 0, 0)), 1);
    // The two edges of length 2 give samples at 0 and 1 each, which makes four.
    ASSERT_EQ(flat.size(), 4u);
    for (const auto& s : flat) {
        EXPECT_TRUE(std::isfinite(s.dir.x) && std::isfinite(s.dir.y) && std::isfinite(s.angle));
        EXPECT_TRUE(std::isfinite(s.point.x) && std::isfinite(s.point.y));
    }
    // With a zero direction the edges cannot be laid out, so nothing is visited although the size
    // is sound.
    EXPECT_TRUE(Walk(ArbitraryRect(Vec3(), Vec3(), Vec3(2, 1, 0)), 1).empty());
    engine::Log::SetQuiet(false);
}
