/*
 * Draws a static box and a ball through the debug overlay into an SDL surface in memory, then
 * reads the pixels back, so no window is needed. The world is not stepped, so the shapes are where
 * the builders put them. The surface is cleared to black first, and a pixel of another colour
 * counts as lit.
 */
#include "engine/physics/physics_debug_overlay.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/render/render_context.hpp"
#include "physics_fixture.hpp"

namespace physics_test {

class PhysicsDebugDrawing : public PhysicsFixture {};

TEST_F(PhysicsDebugDrawing, DrawsShapesOntoASoftwareSurface) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 200, 200, 32, SDL_PIXELFORMAT_RGB888);
    ASSERT_NE(surface, nullptr);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);

    Ground("ground", {0, -0.5f}, {2, 1});
    Ball("ball", {0, 1}, 0.5f);
    Entity& overlay = scene.CreateEntity("overlay");
    auto& debug = overlay.AddComponent<PhysicsDebugOverlay>();
    RenderContext ctx{renderer, 200, 200, nullptr};
    debug.Draw(ctx);  // default mapping: 50 px per unit around the centre
    SDL_RenderPresent(renderer);

    auto lit = [&](int x, int y) {
        // The pitch is in bytes and a pixel takes 4, hence the division; the mask drops the byte
        // that holds no colour.
        uint32_t px = static_cast<uint32_t*>(surface->pixels)[y * (surface->pitch / 4) + x];
        return (px & 0xFFFFFF) != 0;
    };
    int count = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x) count += lit(x, y);
    EXPECT_GT(count, 100);
    // The ground's top edge runs along y = 0, i.e. the screen's middle row, from x = 50 to 150.
    int onEdge = 0;
    for (int x = 60; x < 140; ++x) onEdge += lit(x, 100) || lit(x, 99) || lit(x, 101);
    EXPECT_GT(onEdge, 70);
    // Pixel (5, 5) maps to about (-1.9, 1.9), outside both shapes.
    EXPECT_FALSE(lit(5, 5));
    // The renderer draws into the surface, so it goes first.
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

}  // namespace physics_test
