// Textures from PNG and SVG files, cached by path per renderer. SVGs are rasterised at the scale they are
// shown at (in power-of-two steps); a file that cannot be read becomes a magenta placeholder and is logged once.
#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.hpp"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

struct Texture {
    SDL_Texture* Handle = nullptr;  // null once its renderer has gone
    Vec2Int Size;                   // source pixels (an SVG's own size), what pixels-per-unit counts
    Vec2Int RasterSize;             // pixels of the texture itself
    float RasterScale = 1;          // RasterSize / Size
    std::string Path;               // as asked for
    bool Placeholder = false;
};

class TextureCache {
public:
    explicit TextureCache(SDL_Renderer* renderer) : _renderer(renderer) {}
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // `pixelScale` is how many screen pixels one source pixel covers; only SVGs use it. Never null.
    std::shared_ptr<Texture> Load(const std::string& path, float pixelScale = 1);
    // A texture to draw into (a layer kept from frame to frame), `size` pixels with straight alpha, blended when
    // drawn. Its handle goes with its last reference, or with this cache (then null); null when the renderer
    // cannot draw into textures.
    std::shared_ptr<Texture> CreateTarget(Vec2Int size);
    void Clear();
    size_t Count() const { return _textures.size(); }
    SDL_Renderer* Renderer() const { return _renderer; }

    // The cache of a renderer, made on first use.
    static TextureCache& For(SDL_Renderer* renderer);
    // Destroys the renderer's textures; call before destroying the renderer. Held textures lose their handle.
    static void Release(SDL_Renderer* renderer);

    // An asset path made absolute: as is when absolute or present, else under the assets folder.
    static std::filesystem::path Resolve(const std::string& path);
    // Source pixel size of an image file without a renderer (cached); nullopt-like {0, 0} when unreadable.
    static Vec2Int ImageSize(const std::string& path);
    // The raster step an SVG shown at `pixelScale` is drawn from.
    static float RasterStep(float pixelScale);

private:
    // A path and the raster step it was drawn at (1 for PNGs, 0 for a file that could not be read at all).
    // Looked up by a view, so that a texture found again costs no allocation.
    struct Key {
        std::string Path;
        float Step = 1;
    };
    struct KeyView {
        std::string_view Path;
        float Step = 1;
    };
    struct KeyLess {
        using is_transparent = void;
        template <class A, class B>
        bool operator()(const A& a, const B& b) const {
            const std::string_view pa = a.Path, pb = b.Path;
            return pa < pb || (pa == pb && a.Step < b.Step);
        }
    };

    std::shared_ptr<Texture> MakePlaceholder(const std::string& path);
    SDL_Renderer* _renderer;
    std::map<Key, std::shared_ptr<Texture>, KeyLess> _textures;
    std::vector<std::weak_ptr<Texture>> _targets;
};

}  // namespace engine
