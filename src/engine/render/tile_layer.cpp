/*
 * Draws a map of coloured or textured cells and keeps the result as one screen-space picture while
 * nothing about it changes. Draw folds transform, camera, tint, tile version and output size into
 * a View, then compares it with the kept picture's view and the last one drawn. A new view goes
 * through DrawTiles tile by tile; one seen twice running goes through BuildCache, which runs
 * DrawTiles into a texture, and later frames are a single copy. Edits to tiles or cell size pass
 * through Changed, whose version number makes the kept picture stale.
 */
#include "engine/render/tile_layer.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/log.hpp"
#include "engine/render/frame_recorder.hpp"
#include "engine/render/geometry_batch.hpp"
#include "engine/render/render_context.hpp"
#include "engine/render/texture_cache.hpp"
#include "engine/scene/entity.hpp"

namespace engine {

namespace {
Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
}  // namespace

// Zero, negative, infinite and NaN sizes keep the old value, because LocalToCell divides by it.
void TileLayer::SetCellSize(Vec2 size) {
    if (!std::isfinite(size.x) || !std::isfinite(size.y) || size.x <= 0 || size.y <= 0) {
        Log::Error("Tile cell size {} on '{}' refused; both sides must be positive", size.ToString(), Owner().Name());
        return;
    }
    _cellSize = size;
    Changed();
}

void TileLayer::SetTile(Vec2Int cell, Tile tile) {
    _tiles[Key(cell)] = std::move(tile);
    Changed();
}

// An equal tint still returns true but skips Changed, so setting the same highlight every frame
// does not throw away the kept picture.
bool TileLayer::SetTileTint(Vec2Int cell, Color tint) {
    auto it = _tiles.find(Key(cell));
    if (it == _tiles.end()) return false;
    const Color& old = it->second.Tint;
    if (old.r != tint.r || old.g != tint.g || old.b != tint.b || old.a != tint.a) {
        it->second.Tint = tint;
        Changed();
    }
    return true;
}

void TileLayer::ClearTile(Vec2Int cell) {
    if (_tiles.erase(Key(cell))) Changed();
}

void TileLayer::ClearAll() {
    if (_tiles.empty()) return;
    _tiles.clear();
    Changed();
}

// The pointer is into the map: adding other tiles leaves it valid, clearing this one does not.
const Tile* TileLayer::GetTile(Vec2Int cell) const {
    auto it = _tiles.find(Key(cell));
    return it == _tiles.end() ? nullptr : &it->second;
}

std::vector<Vec2Int> TileLayer::Cells() const {
    std::vector<Vec2Int> out;
    out.reserve(_tiles.size());
    for (auto& [k, t] : _tiles) out.push_back({k.second, k.first});
    return out;
}

Vec2 TileLayer::CellToLocal(Vec2Int cell) const {
    return {(float(cell.x) + 0.5f) * _cellSize.x, (float(cell.y) + 0.5f) * _cellSize.y};
}

Vec2 TileLayer::CellToWorld(Vec2Int cell) const { return GetTransform().TransformPoint(CellToLocal(cell)); }

// Floor rather than a plain cast, so cells left of the origin come out right: with a cell size of
// 2, local x -0.5 gives floor(-0.25) = -1, where a cast would give 0. Results that are not finite
// or lie beyond a billion become cell (0, 0), since casting a float that does not fit an int is
// undefined.
Vec2Int TileLayer::LocalToCell(Vec2 local) const {
    float x = std::floor(local.x / _cellSize.x), y = std::floor(local.y / _cellSize.y);
    if (!std::isfinite(x) || !std::isfinite(y) || std::fabs(x) > 1e9f || std::fabs(y) > 1e9f) return {0, 0};
    return {int(x), int(y)};
}

Vec2Int TileLayer::WorldToCell(Vec2 world) const { return LocalToCell(GetTransform().InverseTransformPoint(world)); }

// The version goes up before the signal, so listeners that read Version() see the new number.
void TileLayer::Changed() {
    ++_version;
    OnTilesChanged();
}

// Takes all four corners of each tile through the world matrix, because under rotation any of them
// may be the outermost. `out` is left alone when there are no tiles.
bool TileLayer::WorldBounds(WorldRect& out) const {
    if (_tiles.empty()) return false;
    Affine2 m = GetTransform().WorldMatrix();
    bool first = true;
    for (auto& [k, t] : _tiles) {
        Vec2 lo{float(k.second) * _cellSize.x, float(k.first) * _cellSize.y};
        for (Vec2 c : {lo, lo + Vec2{_cellSize.x, 0}, lo + _cellSize, lo + Vec2{0, _cellSize.y}}) {
            Vec2 w = m.Apply(c);
            if (first) out = {w, w};
            first = false;
            out.Min = {std::fmin(out.Min.x, w.x), std::fmin(out.Min.y, w.y)};
            out.Max = {std::fmax(out.Max.x, w.x), std::fmax(out.Max.y, w.y)};
        }
    }
    return true;
}

bool TileLayer::View::Near(const View& o) const {
    // A hundredth of a pixel is no visible move. Callers compare with the view the picture was made for, so such
    // moves cannot add up.
    constexpr float kPixel = 0.01f;
    // The matrix part must match exactly: its error grows with distance from the origin, so a
    // change of 0.0001 in `a` already moves a point at local x 1000 by a tenth of a pixel.
    return a == o.a && b == o.b && c == o.c && d == o.d && std::fabs(tx - o.tx) <= kPixel &&
           std::fabs(ty - o.ty) <= kPixel && Tint.r == o.Tint.r && Tint.g == o.Tint.g && Tint.b == o.Tint.b &&
           Tint.a == o.Tint.a && Version == o.Version && Width == o.Width && Height == o.Height &&
           Renderer == o.Renderer;
}

void TileLayer::Draw(RenderContext& ctx) {
    _drawnFromCache = false;
    if (!ctx.Renderer || _tiles.empty() || !(_color.a > 0)) return;
    const ScreenProjection proj = Camera2D::ProjectionFor(ctx);
    const Affine2 m = GetTransform().WorldMatrix();
    const float ppu = proj.PixelsPerUnit;
    // World y points up and screen y down, hence the negated c and d and the minus in ty. With a
    // viewport 600 high at 0, the camera at y 0 and 100 pixels per unit, an object at y 1 gets ty
    // = 300 - 100 = 200.
    View view;
    view.a = m.a * ppu;
    view.b = m.b * ppu;
    view.tx = proj.ViewportOrigin.x + proj.ViewportSize.x * 0.5f + (m.tx - proj.Center.x) * ppu;
    view.c = -m.c * ppu;
    view.d = -m.d * ppu;
    view.ty = proj.ViewportOrigin.y + proj.ViewportSize.y * 0.5f - (m.ty - proj.Center.y) * ppu;
    view.Tint = _color;
    view.Version = _version;
    view.Width = ctx.Width;
    view.Height = ctx.Height;
    view.Renderer = ctx.Renderer;
    // An infinite or NaN matrix entry makes the determinant non-finite too, so this one test
    // covers a to d.
    if (!std::isfinite(view.a * view.d - view.b * view.c) || !std::isfinite(view.tx) || !std::isfinite(view.ty)) return;

    // A layer that moves or changes every frame is drawn tile by tile; one that stays for a frame is kept.
    bool cached = _cache && _cache->Handle && view.Near(_cacheView);
    // The second frame in the same view pays for the picture; if it cannot be made, the tiles are
    // drawn one by one as before.
    if (!cached && view.Near(_lastView)) cached = BuildCache(ctx, view);
    _lastView = view;
    if (!cached) {
        DrawTiles(ctx, view, {0, 0}, false);
        return;
    }
    const SDL_Rect dst{_cacheX, _cacheY, _cache->Size.x, _cache->Size.y};
    if (ctx.Recorder) {
        // The same copy shows another picture once the picture was made again.
        ctx.Recorder->Copy(_cache->Handle, dst);
        ctx.Recorder->Mix(_cacheBuilds);
    } else {
        SDL_RenderCopy(ctx.Renderer, _cache->Handle, nullptr, &dst);
    }
    _drawnFromCache = true;
}

namespace {
// Path borrows the string of a tile in the map, so it holds only during one DrawTiles call, which
// nulls it at the end.
struct TextureBatch {
    const std::string* Path = nullptr;
    GeometryBatch Batch;
};
// Kept between frames, so that drawing allocates nothing once the buffers have grown.
GeometryBatch& PlainBatch() {
    static GeometryBatch batch;
    return batch;
}
// Shared by all layers. An entry may have served another image last time; only its buffers carry
// over.
std::vector<TextureBatch>& TextureBatches() {
    static std::vector<TextureBatch> batches;
    return batches;
}
}  // namespace

// Sorts the tiles into one batch without an image and one per image path, then draws each batch in
// turn. `offset` is the screen position of the target's top-left corner, (0, 0) when drawing
// straight to the output.
void TileLayer::DrawTiles(RenderContext& ctx, const View& view, Vec2 offset, bool copy) {
    auto toScreen = [&](Vec2 p) {
        return Vec2{view.a * p.x + view.b * p.y + view.tx - offset.x, view.c * p.x + view.d * p.y + view.ty - offset.y};
    };
    GeometryBatch& plain = PlainBatch();
    std::vector<TextureBatch>& textured = TextureBatches();
    plain.Clear();
    for (auto& t : textured) t.Batch.Clear();
    size_t used = 0;
    // Corners run bottom-left, bottom-right, top-right, top-left, in step with `p`; v is 1 at the
    // bottom because image rows count downwards.
    static constexpr Vec2 kUv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    for (auto& [k, t] : _tiles) {
        Color c = Multiply(t.Tint, _color);
        if (!(c.a > 0)) continue;
        Vec2 lo{float(k.second) * _cellSize.x, float(k.first) * _cellSize.y};
        Vec2 p[4] = {toScreen(lo), toScreen(lo + Vec2{_cellSize.x, 0}), toScreen(lo + _cellSize),
                     toScreen(lo + Vec2{0, _cellSize.y})};
        if (t.Texture.empty()) {
            plain.AddQuad(p, c);
            continue;
        }
        // A linear search over the images met so far in this call; entries from `used` on are left
        // over from earlier calls.
        size_t i = 0;
        while (i < used && *textured[i].Path != t.Texture) ++i;
        if (i == used) {
            if (used == textured.size()) textured.emplace_back();
            textured[used++].Path = &t.Texture;
        }
        if (!t.FlipH && !t.FlipV && !t.FlipD) {
            textured[i].Batch.AddQuad(p, kUv, c);
            continue;
        }
        Vec2 uv[4];
        for (int j = 0; j < 4; ++j) {
            // The picture's point shown at this corner: the flips undone in reverse order.
            float s = kUv[j].x, v = kUv[j].y;
            // For example, with FlipH and FlipD the bottom-right corner (1, 1) becomes (0, 1),
            // then (1, 0): it shows the image's top-right point.
            if (t.FlipV) v = 1 - v;
            if (t.FlipH) s = 1 - s;
            if (t.FlipD) std::swap(s, v);
            uv[j] = {s, v};
        }
        textured[i].Batch.AddQuad(p, uv, c);
    }
    plain.Draw(ctx);
    // The length on screen of one local unit along x, right under rotation too. At 100 pixels per
    // unit, a cell 1 wide with an image 50 pixels wide gives a pixelScale of 2.
    const float pixelsPerUnit = std::hypot(view.a, view.c);
    for (size_t i = 0; i < used; ++i) {
        const std::string& path = *textured[i].Path;
        Vec2Int source = TextureCache::ImageSize(path);
        float pixelScale = source.x > 0 ? pixelsPerUnit * _cellSize.x / float(source.x) : 1.f;
        SDL_Texture* handle = TextureCache::For(ctx.Renderer).Load(path, pixelScale)->Handle;
        SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
        if (copy && handle) {
            // The texture is shared through the cache, so its blend mode is put back after the
            // draw; otherwise its other users would draw it without blending.
            SDL_GetTextureBlendMode(handle, &blend);
            SDL_SetTextureBlendMode(handle, SDL_BLENDMODE_NONE);
        }
        textured[i].Batch.Draw(ctx, handle);
        if (copy && handle) SDL_SetTextureBlendMode(handle, blend);
        textured[i].Path = nullptr;
    }
}

// Renders the layer into a texture just large enough for its visible part. False when that part is
// empty or the texture cannot be made or drawn into; Draw then falls back to the tiles.
bool TileLayer::BuildCache(RenderContext& ctx, const View& view) {
    // The tiles' box on screen, clipped to the output.
    int x0 = std::numeric_limits<int>::max(), y0 = x0, x1 = std::numeric_limits<int>::min(), y1 = x1;
    for (auto& [k, t] : _tiles) {
        x0 = std::min(x0, k.second);
        x1 = std::max(x1, k.second + 1);
        y0 = std::min(y0, k.first);
        y1 = std::max(y1, k.first + 1);
    }
    // The transform is affine, so the four corners of the whole cell range bound every tile on
    // screen.
    float sx0 = 1e30f, sy0 = 1e30f, sx1 = -1e30f, sy1 = -1e30f;
    for (Vec2 corner : {Vec2{float(x0), float(y0)}, Vec2{float(x1), float(y0)}, Vec2{float(x1), float(y1)},
                        Vec2{float(x0), float(y1)}}) {
        Vec2 local{corner.x * _cellSize.x, corner.y * _cellSize.y};
        Vec2 s{view.a * local.x + view.b * local.y + view.tx, view.c * local.x + view.d * local.y + view.ty};
        sx0 = std::min(sx0, s.x);
        sy0 = std::min(sy0, s.y);
        sx1 = std::max(sx1, s.x);
        sy1 = std::max(sy1, s.y);
    }
    // Rounded outwards to keep partly covered edge pixels: a box from 10.3 to 50.2 gives left 10,
    // right 51 and a picture 41 wide. Clamping first keeps the casts to int in range.
    const int left = int(std::floor(std::clamp(sx0, 0.f, float(ctx.Width))));
    const int top = int(std::floor(std::clamp(sy0, 0.f, float(ctx.Height))));
    const int right = int(std::ceil(std::clamp(sx1, 0.f, float(ctx.Width))));
    const int bottom = int(std::ceil(std::clamp(sy1, 0.f, float(ctx.Height))));
    if (right <= left || bottom <= top) return false;

    const Vec2Int size{right - left, bottom - top};
    // A target of the same size is drawn over, so a recoloured tile need not cost a new texture.
    if (!_cache || !_cache->Handle || !(_cache->Size == size)) {
        _cache.reset();
        _cache = TextureCache::For(ctx.Renderer).CreateTarget(size);
        if (!_cache || !_cache->Handle) return false;
    }
    SDL_Renderer* r = ctx.Renderer;
    // The target, draw colour and blend mode belong to whoever is drawing the frame, so they are
    // saved here and restored after the tiles.
    SDL_Texture* previous = SDL_GetRenderTarget(r);
    if (SDL_SetRenderTarget(r, _cache->Handle) != 0) return false;
    SDL_BlendMode drawBlend;
    SDL_GetRenderDrawBlendMode(r, &drawBlend);
    Uint8 cr, cg, cb, ca;
    SDL_GetRenderDrawColor(r, &cr, &cg, &cb, &ca);
    // SDL blends untextured geometry by the renderer's mode and textured geometry by the texture's
    // own, which DrawTiles switches off itself through `copy`.
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    // Cleared to fully transparent, so empty cells let the world behind show through.
    SDL_SetRenderDrawColor(r, 0, 0, 0, 0);
    SDL_RenderClear(r);
    // Tiles do not overlap, so each pixel is copied as it is, alpha and all; the copy to the screen blends it
    // as drawing the tiles there would have.
    RenderContext intoCache = ctx;
    intoCache.Recorder = nullptr;  // drawn now, into the picture
    DrawTiles(intoCache, view, {float(left), float(top)}, true);
    SDL_SetRenderDrawBlendMode(r, drawBlend);
    SDL_SetRenderDrawColor(r, cr, cg, cb, ca);
    SDL_SetRenderTarget(r, previous);
    // Remember which view this picture shows and where its corner belongs; Draw checks the one and
    // copies to the other.
    _cacheView = view;
    ++_cacheBuilds;
    _cacheX = left;
    _cacheY = top;
    return true;
}

}  // namespace engine
