// The welds of the default design seen on the real game's screen: all six at the start, the engine's gone when the
// player drags the engine away, and back, with a burst of sparks, when the engine is dragged back to the tower.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../engine/render/headless_scene.hpp"
#include "../support/temp_dir.hpp"
#include "run_game.hpp"

namespace {

// 1280x720: the garage frames the default design (cells 16..23, 12..19) with world (20, 16) at the centre of the
// screen and 36 pixels to a cell.
struct Point {
    int X = 0, Y = 0;
};
Point WorldToScreen(double wx, double wy) { return {int(640 + (wx - 20) * 36), int(360 - (wy - 16) * 36)}; }

// The markers' own blue, found nowhere else on the garage floor.
const engine::Rgb kWeldBlue{56, 198, 232};

// Markers in the design's part of the screen (the parts panel on the right keeps its own blue arrow out of the
// count): patches of weld blue, pixels up to three apart taken as one patch (a marker's highlights and outline cut
// its blue into pieces), and patches of a few pixels being stray edges.
int CountMarkers(const engine::PngPixels& png) {
    const int x0 = 200, x1 = 940, y0 = 120, y1 = 600;
    std::vector<char> seen(size_t(png.Width() * png.Height()), 0);
    auto blue = [&](int x, int y) { return png.At(x, y).Near(kWeldBlue, 30); };
    int markers = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            if (seen[size_t(y * png.Width() + x)] || !blue(x, y)) continue;
            int size = 0;
            std::vector<Point> stack{{x, y}};
            seen[size_t(y * png.Width() + x)] = 1;
            while (!stack.empty()) {
                const Point p = stack.back();
                stack.pop_back();
                ++size;
                for (int ny = std::max(y0, p.Y - 3); ny <= std::min(y1 - 1, p.Y + 3); ++ny)
                    for (int nx = std::max(x0, p.X - 3); nx <= std::min(x1 - 1, p.X + 3); ++nx) {
                        char& s = seen[size_t(ny * png.Width() + nx)];
                        if (s || !blue(nx, ny)) continue;
                        s = 1;
                        stack.push_back({nx, ny});
                    }
            }
            if (size >= 12) ++markers;
        }
    }
    return markers;
}

// Bright spark pixels (white-hot to orange) within `radius` of a point.
int SparksNear(const engine::PngPixels& png, Point c, int radius) {
    int n = 0;
    for (int y = c.Y - radius; y <= c.Y + radius; ++y)
        for (int x = c.X - radius; x <= c.X + radius; ++x) {
            const engine::Rgb p = png.At(x, y);
            if (p.r > 235 && p.g > 170 && p.b > 60 && p.b < 215) ++n;
        }
    return n;
}

TEST(GarageContacts, DraggingTheEngineAwayRemovesItsWeldAndBringingItBackWeldsItAgain) {
    support::TempDir dir("garage-contacts");
    // The engine fills cells (17, 14) and (18, 14); away is (11, 14), clear of every part.
    const Point home = WorldToScreen(18, 14.5), away = WorldToScreen(12, 14.5);
    std::ostringstream script;
    int frame = 20;
    auto at = [&](int gap) {
        const int f = frame;
        frame += gap;
        return f;
    };
    auto drag = [&](Point from, Point to) {
        script << at(10) << " move " << from.X << ' ' << from.Y << "\n";
        script << at(5) << " down " << from.X << ' ' << from.Y << "\n";
        for (int i = 1; i <= 6; ++i)
            script << at(3) << " move " << from.X + (to.X - from.X) * i / 6 << ' ' << from.Y << "\n";
        script << at(3) << " up " << to.X << ' ' << to.Y << "\n";
    };
    const auto shot = [&](const char* name) { return (dir / name).string(); };
    script << at(10) << " screenshot " << shot("start.png") << "\n";
    drag(home, away);
    frame += 60;
    script << at(10) << " screenshot " << shot("away.png") << "\n";
    drag(away, home);
    frame -= 2;  // just after the release: the sparks fly
    script << at(60) << " screenshot " << shot("welding.png") << "\n";
    script << at(10) << " screenshot " << shot("back.png") << "\n";
    script << at(0) << " quit\n";
    const auto file = dir / "script.txt";
    std::ofstream(file) << script.str();

    auto r = scenarios::RunGame("--headless --scene Manufacture --size 1280x720 --data-dir " + dir.Path().string() +
                                " --frames " + std::to_string(frame + 10) + " --input-script " + file.string());
    ASSERT_EQ(r.ExitCode, 0) << r.Output;
    EXPECT_FALSE(scenarios::Contains(r.Output, "could not be loaded")) << r.Output;

    const Point weld = WorldToScreen(19, 14.5);
    struct Step {
        const char* Shot;
        int Markers;
    };
    const Step steps[] = {{"start.png", 6}, {"away.png", 5}, {"welding.png", -1}, {"back.png", 6}};
    int sparks[4] = {};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(steps[i].Shot);
        engine::PngPixels png;
        ASSERT_TRUE(png.Load(dir / steps[i].Shot)) << r.Output;
        // Mid-burst the sparks cut the new weld's blue apart; its marker is counted once they have died.
        if (steps[i].Markers >= 0) {
            EXPECT_EQ(CountMarkers(png), steps[i].Markers) << script.str();
        }
        sparks[i] = SparksNear(png, weld, 40);
    }
    EXPECT_EQ(sparks[0], 0) << "loading the stored design welds nothing";
    EXPECT_GT(sparks[2], 10) << "the weld the player's drag made throws sparks";
    EXPECT_EQ(sparks[3], 0) << "the sparks die down";
}

}  // namespace
