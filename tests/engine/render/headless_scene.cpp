/*
 * Renders a scene built by a callback into a PNG without a window, and loads PNGs into a plain RGB
 * array for pixel checks. The application must start before the scene is loaded, and the
 * screenshot is taken after the last frame while the scene is still loaded.
 */
#include "headless_scene.hpp"

#include <SDL_image.h>

#include <set>

#include "engine/app/application.hpp"
#include "engine/di/container.hpp"
#include "engine/scene/scene_manager.hpp"

namespace engine {

bool RenderHeadlessScreenshot(const HeadlessRun& run, const std::filesystem::path& png, std::string& error) {
    AppOptions options;
    options.Headless = true;
    options.Width = run.Width;
    options.Height = run.Height;
    options.Mute = true;
    // Declared before the container and the scene manager, so it is destroyed after them on each
    // way out.
    Application app(options);
    if (!app.Init(error)) return false;
    Container project;
    SceneManager scenes(project);
    scenes.Register("headless-shot", [&run](Scene& scene, Container&) {
        if (run.Build) run.Build(scene);
    });
    scenes.LoadNow("headless-shot");
    // A frame count of zero or less still renders one frame, so there is a picture to save.
    for (int i = 0; i < std::max(1, run.Frames); ++i) app.Frame(scenes);
    if (!app.SaveScreenshot(png.string())) {
        error = "the screenshot " + png.string() + " could not be saved";
        return false;
    }
    scenes.Unload();
    return true;
}

bool PngPixels::Load(const std::filesystem::path& file) {
    SDL_Surface* raw = IMG_Load(file.string().c_str());
    if (!raw) return false;
    // RGBA32 fixes the byte order as red, green, blue, alpha on any machine, which the p[0] to
    // p[2] reads below rely on.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    if (!s) return false;
    _w = s->w;
    _h = s->h;
    _px.resize(size_t(_w) * size_t(_h));
    for (int y = 0; y < _h; ++y)
        for (int x = 0; x < _w; ++x) {
            // Rows are stepped by pitch, as SDL may pad them beyond width * 4 bytes.
            const auto* p = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4;
            _px[size_t(y) * size_t(_w) + size_t(x)] = {p[0], p[1], p[2]};
        }
    SDL_FreeSurface(s);
    return true;
}

Rgb PngPixels::At(int x, int y) const {
    // No real colour has negative channels, so a read outside the image cannot pass for black.
    if (x < 0 || y < 0 || x >= _w || y >= _h) return {-1, -1, -1};
    return _px[size_t(y) * size_t(_w) + size_t(x)];
}

int PngPixels::CountNear(Rgb c, int x0, int y0, int x1, int y1, int tol) const {
    int n = 0;
    for (int y = std::max(0, y0); y < std::min(_h, y1); ++y)
        for (int x = std::max(0, x0); x < std::min(_w, x1); ++x) n += At(x, y).Near(c, tol);
    return n;
}

int PngPixels::DistinctColours() const {
    std::set<std::tuple<int, int, int>> seen;
    for (auto& p : _px) seen.insert({p.r, p.g, p.b});
    return int(seen.size());
}

}  // namespace engine
