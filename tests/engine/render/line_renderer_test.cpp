/*
 * Checks the strip of left and right edge points that a line renderer builds from its positions,
 * and the pixels drawn from it. Points are cleaned and placed in world space, each then gets an
 * edge whose width follows the curve, and corners are mitred.
 */
#include "engine/render/line_renderer.hpp"

#include "render_fixture.hpp"

namespace engine {
namespace {

class LineRendererTest : public RenderFixture {
protected:
    LineRenderer& Make() { return scene.CreateEntity("line").AddComponent<LineRenderer>(); }
    static float Width(const LineRenderer::Edge& e) { return (e.Left - e.Right).Magnitude(); }
};

TEST_F(LineRendererTest, WidthFollowsTheCurveAlongTheLength) {
    auto& line = Make();
    line.SetPositions({{0, 0, 0}, {2, 0, 0}, {8, 0, 0}});
    line.SetWidthCurve(Curve({{0, 1}, {1, 3}}));
    line.SetWidthMultiplier(0.5f);
    auto strip = line.BuildStrip();
    ASSERT_EQ(strip.size(), 3u);
    EXPECT_FLOAT_EQ(Width(strip[0]), 0.5f);
    EXPECT_FLOAT_EQ(Width(strip[1]), 0.5f * 1.5f) << "a quarter of the way along";
    EXPECT_FLOAT_EQ(Width(strip[2]), 1.5f);
    EXPECT_FLOAT_EQ(line.StartWidth(), 0.5f);
    EXPECT_FLOAT_EQ(line.EndWidth(), 1.5f);
}

TEST_F(LineRendererTest, CornersAreMiteredSoTheStripKeepsItsWidth) {
    auto& line = Make();
    // The path turns left at (5, 0). With a half-width of 0.5 the inner sides y = 0.5 and x = 4.5
    // meet at (4.5, 0.5), and the outer ones at (5.5, -0.5).
    line.SetPositions({{0, 0, 0}, {5, 0, 0}, {5, 5, 0}});
    line.SetWidth(1, 1);
    auto strip = line.BuildStrip();
    ASSERT_EQ(strip.size(), 3u);
    EXPECT_EQ(strip[1].Left, Vec2(4.5f, 0.5f));
    EXPECT_EQ(strip[1].Right, Vec2(5.5f, -0.5f));
    EXPECT_EQ(strip[0].Left, Vec2(0, 0.5f));

    // A hairpin turn is capped instead of spiking far away.
    line.SetPositions({{0, 0, 0}, {5, 0, 0}, {0, 0.01f, 0}});
    // The limit is four times the line width of 1, plus a little for rounding.
    for (auto& e : line.BuildStrip()) EXPECT_LE(Width(e), 4.01f);
}

TEST_F(LineRendererTest, RepeatedPointsAndLoopsMakeAClosedCleanStrip) {
    auto& line = Make();
    line.SetPositions({{0, 0, 0}, {0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0}});
    line.SetLoop(true);
    auto strip = line.BuildStrip();
    ASSERT_EQ(strip.size(), 5u) << "the repeat dropped, the first point closes the loop";
    EXPECT_EQ(strip.back().Left, strip.front().Left);

    // Two equal points leave no direction to build edges from, so the strip is empty.
    line.SetPositions({{1, 1, 0}, {1, 1, 0}});
    EXPECT_TRUE(line.BuildStrip().empty());
}

TEST_F(LineRendererTest, LocalPointsMoveWithTheObject) {
    auto& line = Make();
    line.GetTransform().SetLocalPosition({2, 3, 0});
    line.GetTransform().SetLocalAngle(90);
    line.SetPositions({{0, 0, 0}, {1, 0, 0}});
    line.SetUseWorldSpace(false);
    auto strip = line.BuildStrip();
    ASSERT_EQ(strip.size(), 2u);
    // The middle of an edge is the line's own point: (1, 0) turned by 90 degrees is (0, 1), and
    // moved by (2, 3) it becomes (2, 4).
    EXPECT_EQ((strip[1].Left + strip[1].Right) * 0.5f, Vec2(2, 4));
    line.SetUseWorldSpace(true);
    EXPECT_EQ((line.BuildStrip()[1].Left + line.BuildStrip()[1].Right) * 0.5f, Vec2(1, 0));
}

TEST_F(LineRendererTest, DrawsAGradientFromStartToEndColour) {
    auto& line = Make();
    line.SetPositions({{-8, 0, 0}, {8, 0, 0}});
    line.SetWidth(2, 2);
    line.SetStartColor({1, 0, 0, 1});
    line.SetEndColor({0, 0, 1, 1});
    EXPECT_EQ(line.StartColor(), Color(1, 0, 0, 1));
    Render();
    // The line runs from x = -8 to 8, so x = -7.5 is 0.5 / 16, about 3 percent along: red near 247
    // and blue near 8, within the limits below.
    Rgb start = At(-7.5f, 0), mid = At(0, 0), end = At(7.5f, 0);
    EXPECT_GT(start.r, 220) << start;
    EXPECT_LT(start.b, 35) << start;
    EXPECT_GT(end.b, 220) << end;
    EXPECT_LT(end.r, 35) << end;
    EXPECT_TRUE(mid.Near({128, 0, 128}, 12)) << mid;
    // A width of 2 reaches 1 unit to each side, so y = 1.5 is background.
    EXPECT_EQ(At(0, 1.5f), kBlack);
    EXPECT_EQ(At(-9, 0), kBlack);
}

TEST_F(LineRendererTest, RefusesBadPointsAndKeepsTheOldOnes) {
    auto& line = Make();
    line.SetPositionCount(2);
    line.SetPosition(1, {3, 0, 0});
    line.SetPosition(5, {1, 1, 0});
    line.SetPosition(0, {NAN, 0, 0});
    // One infinite coordinate refuses the whole list, so the point at (3, 0, 0) survives.
    line.SetPositions({{0, 0, 0}, {INFINITY, 0, 0}});
    EXPECT_EQ(line.Positions(), (std::vector<Vec3>{{0, 0, 0}, {3, 0, 0}}));
    EXPECT_EQ(line.GetPosition(7), Vec3());
    EXPECT_TRUE(Log::HasLineContaining("out of range"));
    Render();  // still draws the good line
}

}  // namespace
}  // namespace engine
