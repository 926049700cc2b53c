// A scene drawn into a small software-rendered surface, with pixel reads, for renderer tests.
// 200 x 100 px and half-height 5: world (x, y) lands on pixel (100 + 10x, 50 - 10y).
#pragma once
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.hpp"
#include "engine/render/camera_2d.hpp"
#include "engine/render/render_context.hpp"
#include "engine/render/sorting_layers.hpp"
#include "engine/render/texture_cache.hpp"
#include "engine/scene/entity.hpp"
#include "engine/scene/scene.hpp"

namespace engine {

// Sets up an SDL software renderer over a memory surface, plus a scene with one camera, and reads
// drawn colours back. A test adds components to the scene, calls Render, then asks At for the
// colour at a world point, which goes through the camera to a pixel. Reads show the last rendered
// frame, so a change needs another Render before it can be seen. Channels are plain ints so that
// -1 can mark a read outside the surface.
struct Rgb {
    int r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
    // The tolerance is inclusive and applies to each channel by itself: 128 against 120 passes at
    // the default 8.
    bool Near(Rgb o, int tol = 8) const {
        return std::abs(r - o.r) <= tol && std::abs(g - o.g) <= tol && std::abs(b - o.b) <= tol;
    }
};
inline std::ostream& operator<<(std::ostream& os, Rgb c) {
    return os << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

inline constexpr Rgb kBlack{0, 0, 0}, kRed{255, 0, 0}, kBlue{0, 0, 255}, kGreen{0, 255, 0}, kWhite{255, 255, 255},
    kYellow{255, 255, 0}, kMagenta{255, 0, 255};

inline std::string TestAsset(const std::string& name) {
    return std::string(WINCHWORKS_SOURCE_ASSETS) + "/test/" + name;
}

class RenderFixture : public ::testing::Test {
protected:
    static constexpr int kWidth = 200, kHeight = 100;

    // A failed assertion here skips the test body but still runs TearDown, which is why that
    // checks its pointers for null.
    void SetUp() override {
        Log::SetQuiet(true);
        Log::StartCapture();
        SortingLayers::Reset();
        _surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGB888);
        ASSERT_NE(_surface, nullptr);
        _renderer = SDL_CreateSoftwareRenderer(_surface);
        ASSERT_NE(_renderer, nullptr);
        SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
        ResetScene();
    }

    // An empty scene holding only the camera (table-driven cases start from here).
    void ResetScene() {
        // Clearing removes the old camera too, so the camera pointer is set again below; component
        // references taken before this call must not be used afterwards.
        scene.Clear();
        Entity& cam = scene.CreateEntity("Camera");
        cam.GetTransform().SetLocalPosition({0, 0, Camera2D::kDefaultZ});
        camera = &cam.AddComponent<Camera2D>();
    }

    void TearDown() override {
        // The order matters: cached textures belong to the renderer and go before it, and the
        // renderer draws into the surface, so the surface goes last.
        scene.Clear();
        TextureCache::Release(_renderer);
        if (_renderer) SDL_DestroyRenderer(_renderer);
        if (_surface) SDL_FreeSurface(_surface);
        SortingLayers::Reset();
        Log::StopCapture();
    }

    void Render() {
        // Clearing to opaque black lets kBlack stand for a spot where nothing was drawn.
        SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 255);
        SDL_RenderClear(_renderer);
        RenderContext ctx{_renderer, kWidth, kHeight, nullptr};
        scene.Render(ctx);
        // SDL may batch draw calls; without the flush the surface could still hold older pixels
        // when it is read.
        SDL_RenderFlush(_renderer);
    }

    Rgb Pixel(int x, int y) const {
        if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) return {-1, -1, -1};
        // Pitch is in bytes and may exceed the visible width, so it is divided by 4 to step
        // through rows of 32-bit pixels.
        uint32_t v = static_cast<const uint32_t*>(_surface->pixels)[y * (_surface->pitch / 4) + x];
        Uint8 r, g, b;
        SDL_GetRGB(v, _surface->format, &r, &g, &b);
        return {r, g, b};
    }
    // The pixel under a world point.
    Rgb At(float wx, float wy) const {
        // Going through the camera keeps world probes right after the camera moves.
        Vec2 s = camera->WorldToScreenPoint({wx, wy, 0});
        return Pixel(int(s.x), int(s.y));
    }

    SDL_Renderer* Renderer() const { return _renderer; }

    Scene scene{"render-test"};
    Camera2D* camera = nullptr;

private:
    SDL_Surface* _surface = nullptr;
    SDL_Renderer* _renderer = nullptr;
};

}  // namespace engine
