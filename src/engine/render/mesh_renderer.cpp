/*
 * Holds a triangle mesh in local space and draws it through the object's transform and the camera,
 * in one colour with an optional texture. SetMesh checks the input before it replaces anything,
 * and WorldBounds and Draw depend on that: they index the vertices without a check of their own.
 */
#include "engine/render/mesh_renderer.hpp"

#include <cmath>

#include "engine/core/log.hpp"
#include "engine/render/geometry_batch.hpp"
#include "engine/render/render_context.hpp"
#include "engine/render/texture_cache.hpp"
#include "engine/scene/entity.hpp"

namespace engine {

namespace {
// Kept between draws, so that drawing allocates nothing once its buffers have grown.
GeometryBatch& ScratchBatch() {
    static GeometryBatch batch;
    return batch;
}
}  // namespace

bool MeshRenderer::SetMesh(std::vector<MeshVertex> vertices, std::vector<int> indices) {
    // Empty lists pass, which is how a mesh is removed; Draw and WorldBounds then return early.
    bool ok = indices.size() % 3 == 0;
    for (int i : indices) ok = ok && i >= 0 && size_t(i) < vertices.size();
    for (auto& v : vertices)
        ok = ok && std::isfinite(v.Position.x) && std::isfinite(v.Position.y) && std::isfinite(v.Uv.x) &&
             std::isfinite(v.Uv.y);
    if (!ok) {
        Log::Error("Mesh on '{}' refused: {} vertices, {} indices that do not make whole triangles of them",
                   Owner().Name(), vertices.size(), indices.size());
        return false;
    }
    _vertices = std::move(vertices);
    _indices = std::move(indices);
    return true;
}

bool MeshRenderer::WorldBounds(WorldRect& out) const {
    if (_indices.empty()) return false;
    Affine2 m = GetTransform().WorldMatrix();
    out = {m.Apply(_vertices[size_t(_indices[0])].Position), m.Apply(_vertices[size_t(_indices[0])].Position)};
    // Goes by the indices, so a vertex that no triangle uses does not widen the bounds.
    for (int i : _indices) {
        Vec2 w = m.Apply(_vertices[size_t(i)].Position);
        out.Min = {std::fmin(out.Min.x, w.x), std::fmin(out.Min.y, w.y)};
        out.Max = {std::fmax(out.Max.x, w.x), std::fmax(out.Max.y, w.y)};
    }
    return true;
}

void MeshRenderer::Draw(RenderContext& ctx) {
    // The negated test also skips a NaN alpha.
    if (!ctx.Renderer || _indices.empty() || !(_color.a > 0)) return;
    ScreenProjection proj = Camera2D::ProjectionFor(ctx);
    Affine2 m = GetTransform().WorldMatrix();
    SDL_Texture* handle = nullptr;
    if (!_texture.empty()) {
        // The larger of the two scale lengths decides the texture's resolution: 50 screen pixels
        // per unit, a scale of 2 and 100 image pixels per unit ask for a factor of 1.
        float scale = std::fmax(std::hypot(m.a, m.c), std::hypot(m.b, m.d));
        handle = TextureCache::For(ctx.Renderer).Load(_texture, proj.PixelsPerUnit * scale / _pixelsPerUnit)->Handle;
    }
    GeometryBatch& batch = ScratchBatch();
    batch.Clear();
    // All vertices go into an empty batch in their own order, so the mesh's indices hold for the
    // batch unchanged.
    for (auto& v : _vertices) batch.AddVertex(proj.ToScreen(m.Apply(v.Position)), _color, v.Uv);
    for (size_t i = 0; i + 2 < _indices.size(); i += 3)
        batch.AddTriangle(_indices[i], _indices[i + 1], _indices[i + 2]);
    batch.Draw(ctx, handle);
}

}  // namespace engine
