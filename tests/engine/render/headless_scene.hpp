// Runs a small scene through a headless engine::Application and saves a frame as PNG; reads PNGs back for
// pixel checks. Any test can build its scene in the callback (sprites, lines, UI) and look at the result.
#pragma once
#include <filesystem>
#include <functional>
#include <string>

#include "engine/core/math.hpp"
#include "render_fixture.hpp"

namespace engine {

class Scene;

struct HeadlessRun {
    int Width = 320;
    int Height = 240;
    int Frames = 3;  // the screenshot is of the last one
    std::function<void(Scene&)> Build;
};

// False with `error` set when the application cannot start or the PNG cannot be written.
bool RenderHeadlessScreenshot(const HeadlessRun& run, const std::filesystem::path& png, std::string& error);

class PngPixels {
public:
    bool Load(const std::filesystem::path& file);
    int Width() const { return _w; }
    int Height() const { return _h; }
    Rgb At(int x, int y) const;
    // Pixels within `tol` of `c` in the rectangle [x0, x1) x [y0, y1).
    int CountNear(Rgb c, int x0, int y0, int x1, int y1, int tol = 10) const;
    int DistinctColours() const;

private:
    int _w = 0, _h = 0;
    std::vector<Rgb> _px;
};

}  // namespace engine
