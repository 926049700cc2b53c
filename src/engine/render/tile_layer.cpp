#include "engine/render/tile_layer.hpp"

#include <cmath>

#include "engine/core/log.hpp"
#include "engine/render/geometry_batch.hpp"
#include "engine/render/render_context.hpp"
#include "engine/render/texture_cache.hpp"
#include "engine/scene/entity.hpp"

namespace engine {

namespace {
Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
}  // namespace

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

void TileLayer::ClearTile(Vec2Int cell) {
    if (_tiles.erase(Key(cell))) Changed();
}

void TileLayer::ClearAll() {
    if (_tiles.empty()) return;
    _tiles.clear();
    Changed();
}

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

Vec2Int TileLayer::LocalToCell(Vec2 local) const {
    float x = std::floor(local.x / _cellSize.x), y = std::floor(local.y / _cellSize.y);
    if (!std::isfinite(x) || !std::isfinite(y) || std::fabs(x) > 1e9f || std::fabs(y) > 1e9f) return {0, 0};
    return {int(x), int(y)};
}

Vec2Int TileLayer::WorldToCell(Vec2 world) const { return LocalToCell(GetTransform().InverseTransformPoint(world)); }

void TileLayer::Changed() {
    ++_version;
    OnTilesChanged();
}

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

void TileLayer::Draw(RenderContext& ctx) {
    if (!ctx.Renderer || _tiles.empty() || !(_color.a > 0)) return;
    ScreenProjection proj = Camera2D::ProjectionFor(ctx);
    Affine2 m = GetTransform().WorldMatrix();
    GeometryBatch plain;
    std::map<std::string, GeometryBatch> textured;
    static constexpr Vec2 kUv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    for (auto& [k, t] : _tiles) {
        Color c = Multiply(t.Tint, _color);
        if (!(c.a > 0)) continue;
        Vec2 lo{float(k.second) * _cellSize.x, float(k.first) * _cellSize.y};
        Vec2 p[4] = {proj.ToScreen(m.Apply(lo)), proj.ToScreen(m.Apply(lo + Vec2{_cellSize.x, 0})),
                     proj.ToScreen(m.Apply(lo + _cellSize)), proj.ToScreen(m.Apply(lo + Vec2{0, _cellSize.y}))};
        if (t.Texture.empty())
            plain.AddQuad(p, c);
        else
            textured[t.Texture].AddQuad(p, kUv, c);
    }
    plain.Draw(ctx.Renderer);
    for (auto& [path, batch] : textured) {
        Vec2Int source = TextureCache::ImageSize(path);
        float pixelScale = source.x > 0 ? proj.PixelsPerUnit * _cellSize.x / float(source.x) : 1.f;
        auto tex = TextureCache::For(ctx.Renderer).Load(path, pixelScale);
        batch.Draw(ctx.Renderer, tex->Handle);
    }
}

}  // namespace engine
