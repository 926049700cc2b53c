/*
 * Loads bitmaps, SVG files and unreadable files through the texture cache and checks sizes,
 * sharing and clean-up. A cache is looked up by renderer, and a repeated load gives back the same
 * shared texture when path and raster step match. Bitmaps and placeholders ignore the scale, while
 * an SVG gets one entry for each step it is shown at. Releasing a renderer's cache also reaches
 * textures that callers still hold.
 */
#include "engine/render/texture_cache.hpp"

#include <SDL_image.h>

#include <filesystem>

#include "../../support/temp_dir.hpp"
#include "render_fixture.hpp"

namespace engine {
namespace {

using TextureCacheTest = RenderFixture;

TEST_F(TextureCacheTest, LoadsPngAtItsSizeAndCachesByPath) {
    support::TempDir dir("textures");
    std::string file = (dir / "six_by_four.png").string();
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 6, 4, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 10, 200, 30, 255));
    ASSERT_EQ(IMG_SavePNG(s, file.c_str()), 0);
    SDL_FreeSurface(s);

    TextureCache& cache = TextureCache::For(Renderer());
    auto t = cache.Load(file, 3.f);  // the scale means nothing to a bitmap
    ASSERT_NE(t->Handle, nullptr);
    EXPECT_FALSE(t->Placeholder);
    EXPECT_EQ(t->Size, Vec2Int(6, 4));
    EXPECT_EQ(t->RasterSize, Vec2Int(6, 4));
    // This load passes no scale yet returns the same texture, since a bitmap is stored once per
    // path.
    EXPECT_EQ(cache.Load(file), t);
    EXPECT_EQ(cache.Count(), 1u);
}

TEST_F(TextureCacheTest, RasterisesSvgAtTheScaleItIsShown) {
    EXPECT_EQ(TextureCache::Resolve("test/red_blue.svg"), std::filesystem::path(TestAsset("red_blue.svg")));
    TextureCache& cache = TextureCache::For(Renderer());
    struct Case {
        float scale;
        Vec2Int raster;
    };
    // The scale is rounded up to a power of two and capped at 16: 1.6 becomes 2 and gives 80 x 40,
    // 0.3 becomes 0.5 and gives 20 x 10, 1000 becomes 16. Size keeps the image's natural 40 x 20,
    // so layout does not depend on the raster.
    const Case cases[] = {{1, {40, 20}}, {1.6f, {80, 40}}, {2, {80, 40}}, {0.3f, {20, 10}}, {1000, {640, 320}}};
    for (auto c : cases) {
        auto t = cache.Load("test/red_blue.svg", c.scale);
        EXPECT_EQ(t->Size, Vec2Int(40, 20)) << c.scale;
        EXPECT_EQ(t->RasterSize, c.raster) << c.scale;
        EXPECT_FALSE(t->Placeholder);
    }
    EXPECT_EQ(cache.Load("test/red_blue.svg", 1.2f), cache.Load("test/red_blue.svg", 1.9f));
    // Five scales were loaded, but 1.6 and 2 share a step, as do 1.2 and 1.9, leaving the steps
    // 0.5, 1, 2 and 16.
    EXPECT_EQ(cache.Count(), 4u);
    // Zero and NaN give no usable scale and fall back to 1.
    const std::pair<float, float> steps[] = {{1, 1}, {1.01f, 2}, {0.5f, 0.5f}, {0, 1}, {NAN, 1}, {1e9f, 16}};
    for (auto [in, out] : steps) EXPECT_FLOAT_EQ(TextureCache::RasterStep(in), out) << in;
}

TEST_F(TextureCacheTest, UnreadableFilesBecomeOnePlaceholderEach) {
    support::TempDir dir("bad-textures");
    std::string garbage = (dir / "garbage.png").string();
    {
        FILE* f = std::fopen(garbage.c_str(), "wb");
        std::fputs("not an image at all", f);
        std::fclose(f);
    }
    TextureCache& cache = TextureCache::For(Renderer());
    for (const std::string& path : {std::string("test/missing.svg"), garbage}) {
        auto a = cache.Load(path, 1);
        // Another scale must not make a second placeholder or a second log line, even for an SVG
        // path.
        auto b = cache.Load(path, 4);
        EXPECT_TRUE(a->Placeholder) << path;
        EXPECT_NE(a->Handle, nullptr) << path;
        EXPECT_EQ(a, b) << path;
        int lines = 0;
        for (auto& l : Log::Captured()) lines += l.Level == LogLevel::Error && l.Text.find(path) != std::string::npos;
        EXPECT_EQ(lines, 1) << path;
    }
}

TEST_F(TextureCacheTest, ReleasingTheRendererEmptiesHeldTextures) {
    auto t = TextureCache::For(Renderer()).Load("test/white.svg");
    ASSERT_NE(t->Handle, nullptr);
    TextureCache::Release(Renderer());
    // The held object outlives the cache, but its handle is cleared so that it can't point at a
    // destroyed SDL texture.
    EXPECT_EQ(t->Handle, nullptr);
    EXPECT_EQ(TextureCache::For(Renderer()).Count(), 0u);
}

}  // namespace
}  // namespace engine
