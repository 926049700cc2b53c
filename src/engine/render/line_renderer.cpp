/*
 * Turns the stored points into pairs of left and right edge points and draws the band between them
 * as triangles. WorldPoints brings the points into world space and drops repeats, and BuildStrip
 * adds width and colour by distance along the line. Draw and WorldBounds both go through
 * BuildStrip, so the bounds include the width and the joints. Nothing is cached: each call builds
 * the strip again from the current points, curve and gradient.
 */
#include "engine/render/line_renderer.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/log.hpp"
#include "engine/render/geometry_batch.hpp"
#include "engine/render/render_context.hpp"
#include "engine/scene/entity.hpp"

namespace engine {

namespace {
// Kept between draws, so that drawing allocates nothing once its buffers have grown.
GeometryBatch& ScratchBatch() {
    static GeometryBatch batch;
    return batch;
}
}  // namespace

namespace {
constexpr float kMaxMiter = 4;  // sharper corners get a shorter, slightly thinner joint instead of a spike

bool Finite(Vec3 p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }
Vec2 Perp(Vec2 v) { return {-v.y, v.x}; }
float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
}  // namespace

void LineRenderer::SetPositionCount(int n) { _points.resize(size_t(std::max(0, n))); }

void LineRenderer::SetPosition(int index, Vec3 p) {
    if (index < 0 || index >= int(_points.size())) {
        Log::Error("Line point {} is out of range (the line on '{}' has {})", index, Owner().Name(), _points.size());
        return;
    }
    if (!Finite(p)) {
        Log::Error("Line point {} on '{}' is not finite: {}", index, Owner().Name(), p.ToString());
        return;
    }
    _points[size_t(index)] = p;
}

Vec3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= int(_points.size())) return {};
    return _points[size_t(index)];
}

void LineRenderer::SetPositions(std::vector<Vec3> points) {
    // The whole list is checked before the move, so one bad point leaves the old line as it was.
    for (auto& p : points)
        if (!Finite(p)) {
            Log::Error("Line points on '{}' refused: {} is not finite", Owner().Name(), p.ToString());
            return;
        }
    _points = std::move(points);
}

void LineRenderer::SetWidthMultiplier(float w) {
    // NaN and infinity leave the old width; a negative value becomes 0.
    if (std::isfinite(w)) _widthMultiplier = std::fmax(0.f, w);
}

void LineRenderer::SetWidth(float start, float end) {
    _widthMultiplier = 1;
    _widthCurve = Curve::Linear(start, end);
}

std::vector<Vec2> LineRenderer::WorldPoints() const {
    std::vector<Vec2> out;
    out.reserve(_points.size());
    Affine2 m = _worldSpace ? Affine2{} : GetTransform().WorldMatrix();
    for (const Vec3& p : _points) {
        Vec2 w = m.Apply(p.xy());
        // Repeated points carry no direction; they would fold the strip.
        if (out.empty() || (w - out.back()).SqrMagnitude() > 1e-12f) out.push_back(w);
    }
    // A loop that already ends on its first point would get a closing segment of no length, and so
    // no direction.
    if (_loop && out.size() > 2 && (out.front() - out.back()).SqrMagnitude() <= 1e-12f) out.pop_back();
    return out;
}

std::vector<LineRenderer::Edge> LineRenderer::BuildStrip() const {
    std::vector<Edge> edges;
    std::vector<Vec2> pts = WorldPoints();
    size_t n = pts.size();
    if (n < 2) return edges;
    bool loop = _loop && n > 2;
    std::vector<float> along(n, 0.f);
    for (size_t i = 1; i < n; ++i) along[i] = along[i - 1] + (pts[i] - pts[i - 1]).Magnitude();
    // A loop counts its closing segment too: a unit square has distances 0, 1, 2, 3 and a total of
    // 4, so its last point sits at 0.75 and not at 1.
    float total = along.back() + (loop ? (pts.front() - pts.back()).Magnitude() : 0.f);
    if (!(total > 0) || !std::isfinite(total)) return edges;

    edges.reserve(n + 1);
    for (size_t i = 0; i < n; ++i) {
        bool hasPrev = i > 0 || loop, hasNext = i + 1 < n || loop;
        Vec2 prev = hasPrev ? (pts[i] - pts[i > 0 ? i - 1 : n - 1]).Normalized() : Vec2{};
        Vec2 next = hasNext ? (pts[i + 1 < n ? i + 1 : 0] - pts[i]).Normalized() : Vec2{};
        // An end of an open line has one neighbour; borrowing that direction makes the end square
        // to its segment.
        if (!hasPrev) prev = next;
        if (!hasNext) next = prev;
        Vec2 tangent = (prev + next).Normalized();
        // A normalised tangent has a squared length of about 1, so anything under 0.5 means the
        // two directions cancelled out.
        if (tangent.SqrMagnitude() < 0.5f) tangent = prev;  // the line doubles back on itself
        Vec2 normal = Perp(tangent);
        float cosHalf = Dot(normal, Perp(prev));
        // cosHalf is the cosine of half the turn, and dividing by it keeps both segments at full
        // width through the joint. A right-angle turn gives 0.707 and a factor of 1.41; at 0.25
        // and below the factor stays at 4.
        float miter = cosHalf > 1.f / kMaxMiter ? 1.f / cosHalf : kMaxMiter;
        float t = along[i] / total;
        float half = 0.5f * std::fmax(0.f, _widthCurve.Evaluate(t) * _widthMultiplier) * miter;
        edges.push_back({pts[i] + normal * half, pts[i] - normal * half, _gradient.Evaluate(t)});
    }
    if (loop) {
        // The first pair of points is repeated so that the band meets itself without a gap, but
        // with the gradient's end colour. A loop of n points therefore has n + 1 edges.
        Edge close = edges.front();
        close.Tint = _gradient.Evaluate(1);
        edges.push_back(close);
    }
    return edges;
}

bool LineRenderer::WorldBounds(WorldRect& out) const {
    auto edges = BuildStrip();
    if (edges.empty()) return false;
    out = {edges[0].Left, edges[0].Left};
    for (auto& e : edges)
        for (Vec2 p : {e.Left, e.Right}) {
            out.Min = {std::fmin(out.Min.x, p.x), std::fmin(out.Min.y, p.y)};
            out.Max = {std::fmax(out.Max.x, p.x), std::fmax(out.Max.y, p.y)};
        }
    return true;
}

void LineRenderer::Draw(RenderContext& ctx) {
    if (!ctx.Renderer) return;
    auto edges = BuildStrip();
    if (edges.size() < 2) return;
    ScreenProjection proj = Camera2D::ProjectionFor(ctx);
    GeometryBatch& batch = ScratchBatch();
    batch.Clear();
    for (size_t i = 0; i < edges.size(); ++i) {
        int l = batch.AddVertex(proj.ToScreen(edges[i].Left), edges[i].Tint);
        int r = batch.AddVertex(proj.ToScreen(edges[i].Right), edges[i].Tint);
        if (i > 0) {
            // Every edge adds two vertices, so l - 2 and r - 2 are the previous pair: the second
            // edge has l = 2 and r = 3 and makes triangles (0, 1, 2) and (1, 3, 2).
            batch.AddTriangle(l - 2, r - 2, l);
            batch.AddTriangle(r - 2, r, l);
        }
    }
    batch.Draw(ctx);
}

}  // namespace engine
