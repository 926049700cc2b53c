/*
 * Checks sampling of number curves and colour gradients between their keys, beyond their ends and
 * with no keys at all.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/curve.hpp"
#include "engine/render/gradient.hpp"

namespace engine {
namespace {

TEST(Curve, InterpolatesLinearlyAndHoldsItsEnds) {
    Curve c({{1, 4}, {0, 0}, {0.5f, 2}, {0.75f, NAN}});  // unsorted, with a broken key
    // The NAN key is dropped, so 0.75 falls half-way between the keys (0.5, 2) and (1, 4) and
    // gives 3. Times -1 and 2 take the nearest end's value.
    const std::pair<float, float> cases[] = {{-1, 0}, {0, 0}, {0.25f, 1}, {0.5f, 2}, {0.75f, 3}, {1, 4}, {2, 4}};
    for (auto [t, v] : cases) EXPECT_FLOAT_EQ(c.Evaluate(t), v) << t;
    EXPECT_EQ(c.Keys().size(), 3u);
    EXPECT_FLOAT_EQ(Curve().Evaluate(0.3f), 1.f);
    EXPECT_FLOAT_EQ(Curve::Constant(7).Evaluate(0.9f), 7.f);
}

TEST(Gradient, BlendsColourAndAlphaKeysSeparately) {
    // Alpha runs from 1 to 0 over the whole length while colour has a key in the middle, so at
    // 0.25 red and green are mixed evenly but alpha is 0.75.
    Gradient g({{{1, 0, 0}, 0}, {{0, 1, 0}, 0.5f}, {{0, 0, 1}, 1}}, {{1, 0}, {0, 1}});
    EXPECT_EQ(g.Evaluate(0), Color(1, 0, 0, 1));
    EXPECT_EQ(g.Evaluate(0.25f), Color(0.5f, 0.5f, 0, 0.75f));
    EXPECT_EQ(g.Evaluate(0.5f), Color(0, 1, 0, 0.5f));
    EXPECT_EQ(g.Evaluate(1), Color(0, 0, 1, 0));
    EXPECT_EQ(g.Evaluate(5), Color(0, 0, 1, 0));
    EXPECT_EQ(Gradient().Evaluate(0.4f), Color(1, 1, 1, 1));

    // Fixed mode takes the next key instead of blending: at 0.25 that is green at 0.5, and for
    // alpha the 0 at time 1.
    g.Mode = GradientMode::Fixed;
    EXPECT_EQ(g.Evaluate(0.25f), Color(0, 1, 0, 0));
}

TEST(Gradient, StartAndEndColoursChangeOnlyTheirEnd) {
    Gradient g({{{1, 0, 0}, 0}, {{0, 1, 0}, 0.5f}, {{0, 0, 1}, 1}}, {});
    g.SetStart({1, 1, 0, 0.5f});
    g.SetEnd({0, 0, 0, 1});
    EXPECT_EQ(g.Evaluate(0), Color(1, 1, 0, 0.5f));
    EXPECT_EQ(g.Evaluate(0.5f).r, 0.f);
    EXPECT_EQ(g.Evaluate(0.5f).g, 1.f);
    EXPECT_EQ(g.Evaluate(1), Color(0, 0, 0, 1));

    // An empty gradient is white throughout; setting the start keeps the end white.
    Gradient w;
    w.SetStart({1, 0, 0, 1});
    EXPECT_EQ(w.Evaluate(0), Color(1, 0, 0, 1));
    EXPECT_EQ(w.Evaluate(1), Color(1, 1, 1, 1));

    // Keys that do not reach the end get one added there.
    Gradient inner({{{0, 1, 0}, 0.3f}}, {});
    // The new key goes in at time 1 and the green one at 0.3 stays as it is.
    inner.SetEnd({0, 0, 1, 1});
    EXPECT_EQ(inner.Evaluate(0.3f), Color(0, 1, 0, 1));
    EXPECT_EQ(inner.Evaluate(1), Color(0, 0, 1, 1));
}

}  // namespace
}  // namespace engine
