// The rectangle a track is laid on around a crawler's wheels.
#include "game/crawler/caterpillar_geometry.hpp"

#include <gtest/gtest.h>

namespace {

using Crawler::TrackWheels;
using engine::Vec2;

constexpr float r = 0.4f, h = 0.1f, v = 0.75f * r;

TrackWheels Level(std::vector<Vec2> middle = {}) {
    TrackWheels w;
    w.Left = {0.5f, 0.5f};
    w.Right = {3.5f, 0.5f};
    w.Middle = std::move(middle);
    w.Radius = r;
    w.CellThickness = h;
    return w;
}

TEST(CaterpillarGeometry, ALevelCrawlersRectangleReachesAroundItsOuterWheels) {
    struct Case {
        const char* name;
        std::vector<Vec2> middle;
        float startY, height;
    };
    const Case cases[] = {
        {"middle wheels on the line", {{1.5f, 0.5f}, {2.5f, 0.5f}}, 0.5f - r + 0.5f * v, 2 * r + 2 * h - v},
        {"a middle wheel 0.2 below",
         {{1.5f, 0.3f}, {2.5f, 0.5f}},
         0.5f - r + 0.5f * v - 0.2f,
         2 * r + 2 * h - v + 0.2f},
        {"a middle wheel 0.3 above", {{1.5f, 0.5f}, {2.5f, 0.8f}}, 0.5f - r + 0.5f * v, 2 * r + 2 * h - v + 0.3f},
        {"two wheels only", {}, 0.5f - r + 0.5f * v, 2 * r + 2 * h - v},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Core::ArbitraryRect rect = Crawler::GetWheelsRect(Level(c.middle));
        EXPECT_NEAR(rect.Start().x, 0.5f - 0.625f * r, 1e-5f);
        EXPECT_NEAR(rect.Start().y, c.startY, 1e-5f);
        EXPECT_NEAR(rect.Dir().x, 1, 1e-6f);
        EXPECT_NEAR(rect.Size().x, 3 + 2 * r + 2 * h - v, 1e-5f);
        EXPECT_NEAR(rect.Size().y, c.height, 1e-5f);
        // The far end: 0.625 r + 2h beyond the right wheel's centre.
        EXPECT_NEAR(rect.Start().x + rect.Size().x, 3.5f + 0.625f * r + 2 * h, 1e-5f);
    }
}

TEST(CaterpillarGeometry, ATiltedCrawlersRectangleFollowsTheLineThroughItsOuterWheels) {
    TrackWheels w = Level();
    w.Right = {0.5f + 3 * 0.8f, 0.5f + 3 * 0.6f};  // 3 units along (0.8, 0.6)
    const Core::ArbitraryRect rect = Crawler::GetWheelsRect(w);
    EXPECT_NEAR(rect.Dir().x, 0.8f, 1e-5f);
    EXPECT_NEAR(rect.Dir().y, 0.6f, 1e-5f);
    // start = L − r dir − r perp + v/2 (dir + perp), perp = (−0.6, 0.8)
    const float k = -r + 0.5f * v;
    EXPECT_NEAR(rect.Start().x, 0.5f + k * 0.8f + k * -0.6f, 1e-5f);
    EXPECT_NEAR(rect.Start().y, 0.5f + k * 0.6f + k * 0.8f, 1e-5f);
    EXPECT_NEAR(rect.Size().x, 3 + 2 * r + 2 * h - v, 1e-5f);
}

TEST(CaterpillarGeometry, OneWheelGivesALoopAroundItAlongTheCrawlersOwnAxis) {
    TrackWheels w = Level();
    w.Right = w.Left;
    w.FallbackDir = {0, 2};  // a crawler standing on its end; not a unit vector
    const Core::ArbitraryRect rect = Crawler::GetWheelsRect(w);
    EXPECT_NEAR(rect.Dir().x, 0, 1e-6f);
    EXPECT_NEAR(rect.Dir().y, 1, 1e-6f);
    EXPECT_NEAR(rect.Size().x, 2 * r + 2 * h - v, 1e-5f);
    EXPECT_NEAR(rect.Size().y, 2 * r + 2 * h - v, 1e-5f);
    int points = 0;
    rect.Go([&](engine::Vec3, engine::Vec3, float) { ++points; }, 0.22f);
    EXPECT_GT(points, 8);  // enough cells for a loop

    w.FallbackDir = {0, 0};  // no frame to go by: the world's x axis
    EXPECT_NEAR(Crawler::GetWheelsRect(w).Dir().x, 1, 1e-6f);
}

}  // namespace
