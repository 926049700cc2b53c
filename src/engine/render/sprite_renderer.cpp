/*
 * Cuts a sprite into strips along x and y and draws one textured quad for each pair of strips.
 * Draw loads the texture at a scale that suits its size on screen, fits the source rectangle to it
 * and lets Segments split both axes by draw mode. The corners then go through pivot, flip, world
 * matrix and projection into one batch. The strip and batch buffers are shared by all sprite
 * renderers, so a draw has to finish with them before another begins.
 */
#include "engine/render/sprite_renderer.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/render/geometry_batch.hpp"
#include "engine/render/render_context.hpp"
#include "engine/render/texture_cache.hpp"
#include "engine/scene/entity.hpp"

namespace engine {

namespace {
constexpr size_t kMaxTiles = 4096;  // past this a tiled sprite stretches instead of drawing thousands of quads

// A strip along one axis: world units [p0, p1] from the low edge of the draw rectangle show source pixels [s0, s1]
// counted from the low edge of the sprite.
struct Segment {
    float p0, p1, s0, s1;
};

void Segments(std::vector<Segment>& out, float size, float src, float b0, float b1, float ppu, SpriteDrawMode mode,
              float phase) {
    out.clear();
    // Negated comparisons refuse NaN as well as zero and below; with no strips on an axis, Draw
    // gives up.
    if (!(size > 0) || !(src > 0)) return;
    if (mode == SpriteDrawMode::Simple) {
        out.push_back({0, size, 0, src});
        return;
    }
    // The low border has first claim on the source: with src 10, b0 7 and b1 6, b1 is cut to 3.
    b0 = std::clamp(b0, 0.f, src);
    b1 = std::clamp(b1, 0.f, src - b0);
    float w0 = b0 / ppu, w1 = b1 / ppu;
    // Borders wider than the draw size shrink together, as a 9-slice does.
    if (w0 + w1 > size) {
        // Borders of 0.3 and 0.1 units on a size of 0.2 give k = 0.5, so they become 0.15 and
        // 0.05. Their source pixels stay the same, so they are squeezed, not cropped, and no
        // middle is left.
        float k = size / (w0 + w1);
        w0 *= k;
        w1 *= k;
    }
    if (w0 > 0) out.push_back({0, w0, 0, b0});
    float m0 = w0, m1 = size - w1, ms0 = b0, ms1 = src - b1;
    float tile = (ms1 - ms0) / ppu;
    if (m1 > m0 && ms1 > ms0) {
        // A tile of 0.5 units over a middle of 3000 would take 6000 repeats, so it becomes one
        // stretched strip.
        if (mode == SpriteDrawMode::Sliced || tile <= 0 || (m1 - m0) / tile > float(kMaxTiles)) {
            out.push_back({m0, m1, ms0, ms1});
        } else {
            // The phase shifts where the repeat starts (scrolling backgrounds); 0 starts on a whole tile.
            float p = m0, first = phase;
            // With a tile of 1 unit, a middle of 2.5 and a phase of 0.25, the strips are 0.75, 1
            // and 0.75 long. A cut strip shows an equally cut part of the source, so pixels keep
            // their size. The small margin avoids a sliver left by rounding.
            while (p < m1 - 1e-6f) {
                float len = std::min(tile * (1.f - first), m1 - p);
                float s0 = ms0 + (ms1 - ms0) * first;
                out.push_back({p, p + len, s0, s0 + (ms1 - ms0) * len / tile});
                p += len;
                first = 0;
            }
        }
    }
    if (w1 > 0) out.push_back({size - w1, size, src - b1, src});
}

// Kept between draws, so that drawing allocates nothing once the buffers have grown.
struct Scratch {
    std::vector<Segment> Xs, Ys;
    GeometryBatch Batch;
};
Scratch& Buffers() {
    static Scratch scratch;
    return scratch;
}

bool Finite(const Affine2& m) {
    return std::isfinite(m.a) && std::isfinite(m.b) && std::isfinite(m.c) && std::isfinite(m.d) &&
           std::isfinite(m.tx) && std::isfinite(m.ty);
}
}  // namespace

void SpriteRenderer::SetSprite(Sprite sprite) { _sprite = std::move(sprite); }

void SpriteRenderer::SetTexture(std::string path) {
    _sprite.Texture = std::move(path);
    _sprite.Rect = {};
}

void SpriteRenderer::SetSize(Vec2 size) {
    // A refused size leaves the earlier one in force. Negative sides become 0, and in sliced or
    // tiled mode a zero side draws nothing.
    if (!std::isfinite(size.x) || !std::isfinite(size.y)) {
        Log::Error("Sprite size {} on '{}' refused", size.ToString(), Owner().Name());
        return;
    }
    _size = {std::fmax(0.f, size.x), std::fmax(0.f, size.y)};
    _sizeSet = true;
}

Vec2Int SpriteRenderer::SpritePixelSize() const {
    // A sprite with its own rectangle is measured without opening the image.
    if (!_sprite.Rect.Whole()) return {_sprite.Rect.Width, _sprite.Rect.Height};
    if (_sprite.Texture.empty()) return {0, 0};
    return TextureCache::ImageSize(_sprite.Texture);
}

Vec2 SpriteRenderer::SpriteSize() const {
    float ppu = _sprite.PixelsPerUnit > 0 ? _sprite.PixelsPerUnit : 100.f;
    return SpritePixelSize().ToVec2() / ppu;
}

Vec2 SpriteRenderer::Size() const {
    if (_mode == SpriteDrawMode::Simple || !_sizeSet) return SpriteSize();
    return _size;
}

bool SpriteRenderer::WorldBounds(WorldRect& out) const {
    if (!HasSprite()) return false;
    Vec2 size = Size();
    if (!(size.x > 0) || !(size.y > 0)) return false;
    Affine2 m = GetTransform().WorldMatrix();
    Vec2 lo = {-_sprite.Pivot.x * size.x, -_sprite.Pivot.y * size.y};
    Vec2 corners[4] = {lo, {lo.x + size.x, lo.y}, lo + size, {lo.x, lo.y + size.y}};
    // Starts from one corner and grows over all four, since rotation or negative scale can make
    // any of them the extreme.
    out = {m.Apply(corners[0]), m.Apply(corners[0])};
    for (Vec2 c : corners) {
        Vec2 w = m.Apply(c);
        out.Min = {std::fmin(out.Min.x, w.x), std::fmin(out.Min.y, w.y)};
        out.Max = {std::fmax(out.Max.x, w.x), std::fmax(out.Max.y, w.y)};
    }
    return true;
}

void SpriteRenderer::Draw(RenderContext& ctx) {
    if (!HasSprite() || !ctx.Renderer || !(_color.a > 0)) return;
    Affine2 m = GetTransform().WorldMatrix();
    // A determinant near zero means the object is flattened to a line or point and has no area to
    // fill.
    if (!Finite(m) || std::fabs(m.Determinant()) < 1e-12f) return;
    ScreenProjection proj = Camera2D::ProjectionFor(ctx);
    float ppu = _sprite.PixelsPerUnit > 0 ? _sprite.PixelsPerUnit : 100.f;
    // The larger axis scale decides, so an SVG stretched one way stays sharp along it. At 64
    // screen pixels per unit, scale 2 and 100 pixels per unit, Load is asked for 1.28.
    float objectScale = std::fmax(std::hypot(m.a, m.c), std::hypot(m.b, m.d));
    auto tex = TextureCache::For(ctx.Renderer).Load(_sprite.Texture, proj.PixelsPerUnit * objectScale / ppu);
    if (!tex->Handle || tex->Size.x <= 0 || tex->Size.y <= 0) return;

    SpriteRect rect = _sprite.Rect;
    // The sprite's rectangle and borders are measured on the real image, so a placeholder is shown
    // whole and without borders.
    if (rect.Whole() || tex->Placeholder) rect = {0, 0, tex->Size.x, tex->Size.y};
    // Position is clamped before extent, which keeps at least one pixel inside the image: on a
    // width of 64, X 60 with Width 10 leaves Width 4.
    rect.X = std::clamp(rect.X, 0, tex->Size.x - 1);
    rect.Y = std::clamp(rect.Y, 0, tex->Size.y - 1);
    rect.Width = std::clamp(rect.Width, 1, tex->Size.x - rect.X);
    rect.Height = std::clamp(rect.Height, 1, tex->Size.y - rect.Y);

    // Without a set size, the clamped rectangle gives the size; this can differ from SpriteSize
    // when the rectangle ran past the image.
    Vec2 size = _mode == SpriteDrawMode::Simple ? Vec2(float(rect.Width), float(rect.Height)) / ppu : Size();
    if (!_sizeSet && _mode != SpriteDrawMode::Simple) size = Vec2(float(rect.Width), float(rect.Height)) / ppu;
    const SpriteBorder& b = tex->Placeholder ? SpriteBorder{} : _sprite.Border;
    // Wraps into one tile: 1.25 and -0.75 both give 0.25.
    auto phase = [](float v) { return std::isfinite(v) ? v - std::floor(v) : 0.f; };
    Scratch& scratch = Buffers();
    std::vector<Segment>& xs = scratch.Xs;
    std::vector<Segment>& ys = scratch.Ys;
    Segments(xs, size.x, float(rect.Width), b.Left, b.Right, ppu, _mode, phase(_tileOffset.x));
    Segments(ys, size.y, float(rect.Height), b.Bottom, b.Top, ppu, _mode, phase(_tileOffset.y));
    if (xs.empty() || ys.empty()) return;

    Vec2 origin = {-_sprite.Pivot.x * size.x, -_sprite.Pivot.y * size.y};
    // The origin is already relative to the pivot, so changing the sign mirrors the sprite about
    // its pivot.
    float fx = _flipX ? -1.f : 1.f, fy = _flipY ? -1.f : 1.f;
    auto toScreen = [&](float px, float py) {
        return proj.ToScreen(m.Apply({fx * (origin.x + px), fy * (origin.y + py)}));
    };
    // Divides by the image size, not the raster size, so an SVG rastered at any scale shows the
    // same part.
    float iw = 1.f / float(tex->Size.x), ih = 1.f / float(tex->Size.y);
    GeometryBatch& batch = scratch.Batch;
    batch.Clear();
    for (const Segment& sy : ys) {
        // Source y grows downwards in the image, world y upwards.
        float v0 = (float(rect.Y + rect.Height) - sy.s0) * ih, v1 = (float(rect.Y + rect.Height) - sy.s1) * ih;
        for (const Segment& sx : xs) {
            float u0 = (float(rect.X) + sx.s0) * iw, u1 = (float(rect.X) + sx.s1) * iw;
            Vec2 p[4] = {toScreen(sx.p0, sy.p0), toScreen(sx.p1, sy.p0), toScreen(sx.p1, sy.p1),
                         toScreen(sx.p0, sy.p1)};
            Vec2 uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
            batch.AddQuad(p, uv, _color);
        }
    }
    batch.Draw(ctx, tex->Handle);
}

}  // namespace engine
