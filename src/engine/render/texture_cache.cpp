/*
 * Loads image files into SDL textures and shares them, with one cache per renderer keyed by path
 * and raster scale. Load looks in the cache first, then resolves the path, measures the image,
 * rasters an SVG at a stepped scale and stores the result. A file that fails gets a placeholder,
 * stored the same way. Clear destroys the SDL textures but not the Texture objects others still
 * hold, whose handles become null. Release must run while its renderer still exists, because
 * destroying an SDL renderer frees its textures too.
 */
#include "engine/render/texture_cache.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/app/application.hpp"
#include "engine/app/paths.hpp"
#include "engine/core/log.hpp"

namespace engine {

namespace {
constexpr int kMaxRasterSide = 4096;
constexpr int kPlaceholderSide = 32;

std::vector<std::unique_ptr<TextureCache>>& Caches() {
    static std::vector<std::unique_ptr<TextureCache>> caches;
    return caches;
}

// Shared by all renderers, as an image's size does not depend on them; Clear leaves it alone.
std::map<std::string, Vec2Int>& SizeCache() {
    static std::map<std::string, Vec2Int> sizes;
    return sizes;
}

bool IsSvg(std::string_view p) {
    if (p.size() < 4) return false;
    std::string_view ext = p.substr(p.size() - 4);
    return ext[0] == '.' && std::tolower(static_cast<unsigned char>(ext[1])) == 's' &&
           std::tolower(static_cast<unsigned char>(ext[2])) == 'v' &&
           std::tolower(static_cast<unsigned char>(ext[3])) == 'g';
}

SDL_Surface* LoadSurface(const std::filesystem::path& file, int width, int height) {
    // Only an SVG can be rastered to a requested size; other formats decode at their own and
    // ignore width and height.
    if (width > 0 && height > 0 && IsSvg(file.native())) {
        SDL_RWops* rw = SDL_RWFromFile(file.string().c_str(), "rb");
        if (!rw) return nullptr;
        SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, width, height);
        // The sized SVG loader does not close the stream, so it is closed here on success and
        // failure alike.
        SDL_RWclose(rw);
        return s;
    }
    return IMG_Load(file.string().c_str());
}

void FillTexture(std::shared_ptr<Texture>& t, SDL_Texture* handle, Vec2Int size, Vec2Int raster) {
    SDL_SetTextureBlendMode(handle, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(handle, SDL_ScaleModeLinear);
    t->Handle = handle;
    t->Size = size;
    t->RasterSize = raster;
    // Raster pixels per source pixel: a 64 wide SVG rastered 128 wide gives 2.
    t->RasterScale = size.x > 0 ? float(raster.x) / float(size.x) : 1.f;
}
}  // namespace

TextureCache::~TextureCache() { Clear(); }

void TextureCache::Clear() {
    for (auto& [key, t] : _textures) {
        if (t->Handle) SDL_DestroyTexture(t->Handle);
        // Holders of the shared pointer outlive this entry, so they must find null instead of a
        // destroyed texture.
        t->Handle = nullptr;
    }
    _textures.clear();
    for (auto& weak : _targets)
        if (auto t = weak.lock()) {
            if (t->Handle) SDL_DestroyTexture(t->Handle);
            // The null also keeps the target's deleter from destroying the same texture a second
            // time.
            t->Handle = nullptr;
        }
    _targets.clear();
}

std::shared_ptr<Texture> TextureCache::CreateTarget(Vec2Int size) {
    if (size.x <= 0 || size.y <= 0 || size.x > kMaxRasterSide * 2 || size.y > kMaxRasterSide * 2) return nullptr;
    if (!_renderer || !SDL_RenderTargetSupported(_renderer)) return nullptr;
    SDL_Texture* handle =
        SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, size.x, size.y);
    if (!handle) return nullptr;
    std::erase_if(_targets, [](auto& w) { return w.expired(); });
    // A target lives as long as its holders, since the cache keeps only a weak reference for
    // Clear; loaded textures stay in the map until Clear.
    std::shared_ptr<Texture> t(new Texture, [](Texture* t) {
        if (t->Handle) SDL_DestroyTexture(t->Handle);
        delete t;
    });
    FillTexture(t, handle, size, size);
    SDL_SetTextureScaleMode(handle, SDL_ScaleModeNearest);  // drawn 1:1
    _targets.push_back(t);
    return t;
}

TextureCache& TextureCache::For(SDL_Renderer* renderer) {
    for (auto& c : Caches())
        if (c->_renderer == renderer) return *c;
    // Each cache sits behind its own pointer, so references handed out earlier stay valid when the
    // vector grows.
    Caches().push_back(std::make_unique<TextureCache>(renderer));
    return *Caches().back();
}

void TextureCache::Release(SDL_Renderer* renderer) {
    // Erasing the entry runs the destructor, which clears its textures.
    std::erase_if(Caches(), [renderer](auto& c) { return c->_renderer == renderer; });
}

std::filesystem::path TextureCache::Resolve(const std::string& path) {
    std::filesystem::path p(path);
    std::error_code ec;
    // A relative path that exists from the working directory wins over the assets folder.
    if (p.is_absolute() || std::filesystem::exists(p, ec)) return p;
    // The one assets folder the game found at start; code without a running game (tests, tools) looks it up.
    Application* app = Application::Current();
    std::filesystem::path root =
        app && !app->Options().AssetsDir.empty() ? app->Options().AssetsDir : FindAssetsDir("");
    return root / p;
}

Vec2Int TextureCache::ImageSize(const std::string& path) {
    // Keyed by the path as asked: drawing asks every frame, and resolving touches the file system.
    auto it = SizeCache().find(path);
    if (it != SizeCache().end()) return it->second;
    Vec2Int size{0, 0};
    // Decodes the image just to measure it; an SVG reports its natural size here.
    if (SDL_Surface* s = IMG_Load(Resolve(path).string().c_str())) {
        size = {s->w, s->h};
        SDL_FreeSurface(s);
    }
    SizeCache()[path] = size;  // failures too: a missing file is not looked for again every frame
    return size;
}

float TextureCache::RasterStep(float pixelScale) {
    if (!std::isfinite(pixelScale) || pixelScale <= 0) return 1.f;
    // Rounds up to a power of two, so zooming reuses a raster until the next step: 1.28 gives 2,
    // 0.3 gives 0.5, and 40 gives 64, cut to 16. An SVG thus has at most eight rasters.
    float step = std::exp2(std::ceil(std::log2(pixelScale)));
    return std::clamp(step, 0.125f, 16.f);
}

std::shared_ptr<Texture> TextureCache::Load(const std::string& path, float pixelScale) {
    bool svg = IsSvg(path);
    // Other formats have the single step 1, whatever scale is asked. No step is 0, which leaves 0
    // free as the key for placeholders.
    float step = svg ? RasterStep(pixelScale) : 1.f;
    if (auto it = _textures.find(KeyView{path, step}); it != _textures.end()) return it->second;
    // A placeholder stands for every scale of a broken file, so it is reported once.
    if (auto it = _textures.find(KeyView{path, 0}); it != _textures.end()) return it->second;
    std::filesystem::path file = Resolve(path);

    Vec2Int size = ImageSize(path);
    Vec2Int raster = size;
    if (svg && size.x > 0 && size.y > 0) {
        // Caps the longer side and keeps the proportions: a 1000 by 500 SVG at step 8 gets s =
        // 4.096 and a raster of 4096 by 2048.
        float s = std::min(step, float(kMaxRasterSide) / float(std::max(size.x, size.y)));
        raster = {std::max(1, int(std::lround(size.x * s))), std::max(1, int(std::lround(size.y * s)))};
    }
    // A zero size means measuring already failed, so no second attempt is made to decode the file.
    SDL_Surface* surface = size.x > 0 ? LoadSurface(file, raster.x, raster.y) : nullptr;
    if (!surface) {
        Log::Error("Texture '{}' could not be loaded ({}): {}", path, file.string(),
                   size.x > 0 ? SDL_GetError() : "missing or unreadable file");
        auto ph = MakePlaceholder(path);
        _textures[Key{path, 0}] = ph;
        return ph;
    }
    SDL_Texture* handle = SDL_CreateTextureFromSurface(_renderer, surface);
    // Records the size the loader really returned, which RasterScale is worked out from.
    raster = {surface->w, surface->h};
    SDL_FreeSurface(surface);
    if (!handle) {
        Log::Error("Texture '{}' could not be made: {}", path, SDL_GetError());
        auto ph = MakePlaceholder(path);
        // Stored under scale 0 as well, so the failed path is not tried again until Clear.
        _textures[Key{path, 0}] = ph;
        return ph;
    }
    auto t = std::make_shared<Texture>();
    t->Path = path;
    // Size stays in source pixels even for a scaled SVG, so sprite rectangles need not know the
    // raster scale.
    FillTexture(t, handle, size, raster);
    _textures[Key{path, step}] = t;
    return t;
}

std::shared_ptr<Texture> TextureCache::MakePlaceholder(const std::string& path) {
    auto t = std::make_shared<Texture>();
    t->Path = path;
    t->Placeholder = true;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kPlaceholderSide, kPlaceholderSide, 32, SDL_PIXELFORMAT_RGBA32);
    // The result can come back with no texture made for it, so callers test Handle before drawing.
    if (!s) return t;
    // Magenta and black checks: impossible to mistake for art.
    auto* px = static_cast<uint32_t*>(s->pixels);
    uint32_t magenta = SDL_MapRGBA(s->format, 255, 0, 255, 255), black = SDL_MapRGBA(s->format, 0, 0, 0, 255);
    // Pitch counts bytes, hence the division by 4 for 32-bit pixels. Cells of 8 pixels make a 4 by
    // 4 board.
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) px[y * (s->pitch / 4) + x] = ((x / 8 + y / 8) % 2) ? black : magenta;
    if (SDL_Texture* handle = SDL_CreateTextureFromSurface(_renderer, s))
        FillTexture(t, handle, {s->w, s->h}, {s->w, s->h});
    SDL_FreeSurface(s);
    return t;
}

}  // namespace engine
