#include "engine/render/geometry_batch.hpp"

#include "engine/render/frame_recorder.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

int GeometryBatch::AddVertex(Vec2 screen, Color c, Vec2 uv) {
    _vertices.push_back(SDL_Vertex{{screen.x, screen.y}, ToSdl(c), {uv.x, uv.y}});
    return int(_vertices.size()) - 1;
}

void GeometryBatch::AddTriangle(int a, int b, int c) {
    _indices.push_back(a);
    _indices.push_back(b);
    _indices.push_back(c);
}

void GeometryBatch::AddQuad(const Vec2 (&p)[4], const Vec2 (&uv)[4], Color c) {
    int base = int(_vertices.size());
    for (int i = 0; i < 4; ++i) AddVertex(p[i], c, uv[i]);
    // SDL's software renderer turns a two-triangle rectangle into a blit, which loses a quarter turn of the
    // texture (u running up the screen). A fan around the centre is never taken for a rectangle.
    Vec2 uEdge = p[1] - p[0];
    if (std::fabs(uEdge.y) > std::fabs(uEdge.x)) {
        int mid = AddVertex((p[0] + p[2]) * 0.5f, c, (uv[0] + uv[2]) * 0.5f);
        for (int i = 0; i < 4; ++i) AddTriangle(base + i, base + (i + 1) % 4, mid);
        return;
    }
    AddTriangle(base, base + 1, base + 2);
    AddTriangle(base, base + 2, base + 3);
}

void GeometryBatch::AddQuad(const Vec2 (&p)[4], Color c) {
    static constexpr Vec2 kNoUv[4] = {};
    AddQuad(p, kNoUv, c);
}

bool GeometryBatch::OpaqueRect(size_t t, SDL_FRect& out) const {
    // Two triangles (a, b, c) and (a, c, d) that share a diagonal and whose corners take only two x and two y
    // values cover exactly one axis-aligned rectangle.
    const int a = _indices[t], b = _indices[t + 1], c = _indices[t + 2];
    if (_indices[t + 3] != a || _indices[t + 4] != c) return false;
    const int d = _indices[t + 5];
    const SDL_FPoint& pa = _vertices[size_t(a)].position;
    const SDL_FPoint& pb = _vertices[size_t(b)].position;
    const SDL_FPoint& pc = _vertices[size_t(c)].position;
    const SDL_FPoint& pd = _vertices[size_t(d)].position;
    if (pa.x == pc.x || pa.y == pc.y) return false;  // the diagonal must be one
    const bool bOnA = (pb.x == pa.x && pb.y == pc.y) || (pb.x == pc.x && pb.y == pa.y);
    const bool dOnA = (pd.x == pa.x && pd.y == pc.y) || (pd.x == pc.x && pd.y == pa.y);
    if (!bOnA || !dOnA || (pb.x == pd.x && pb.y == pd.y)) return false;
    out = {std::min(pa.x, pc.x), std::min(pa.y, pc.y), std::fabs(pc.x - pa.x), std::fabs(pc.y - pa.y)};
    return true;
}

void GeometryBatch::Draw(SDL_Renderer* renderer, SDL_Texture* texture) {
    if (renderer && !_indices.empty()) {
        // A non-finite vertex would stall the software rasteriser; such a batch is dropped whole.
        bool finite = true;
        for (auto& v : _vertices) finite = finite && std::isfinite(v.position.x) && std::isfinite(v.position.y);
        if (finite && !texture && Opaque()) {
            DrawOpaque(renderer);
        } else if (finite) {
            SDL_RenderGeometry(renderer, texture, _vertices.data(), int(_vertices.size()), _indices.data(),
                               int(_indices.size()));
        }
    }
    Clear();
}

bool GeometryBatch::Opaque() const {
    if (_vertices.empty()) return false;
    const SDL_Color c = _vertices.front().color;
    if (c.a != 255) return false;
    for (auto& v : _vertices)
        if (v.color.r != c.r || v.color.g != c.g || v.color.b != c.b || v.color.a != 255) return false;
    return true;
}

void GeometryBatch::DrawOpaque(SDL_Renderer* renderer) {
    // One opaque colour covers what is under it: nothing to blend, which a software renderer does many times
    // faster. Rectangles are filled as rectangles (as SDL itself would turn them), the rest as triangles.
    SDL_BlendMode blend;
    SDL_GetRenderDrawBlendMode(renderer, &blend);
    Uint8 r, g, b, a;
    SDL_GetRenderDrawColor(renderer, &r, &g, &b, &a);
    const SDL_Color c = _vertices.front().color;
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, 255);
    _rects.clear();
    _rest.clear();
    for (size_t t = 0; t + 2 < _indices.size();) {
        SDL_FRect rect;
        if (t + 5 < _indices.size() && OpaqueRect(t, rect)) {
            _rects.push_back(rect);
            t += 6;
            continue;
        }
        for (int k = 0; k < 3; ++k) _rest.push_back(_indices[t + size_t(k)]);
        t += 3;
    }
    if (!_rects.empty()) SDL_RenderFillRectsF(renderer, _rects.data(), int(_rects.size()));
    if (!_rest.empty())
        SDL_RenderGeometry(renderer, nullptr, _vertices.data(), int(_vertices.size()), _rest.data(), int(_rest.size()));
    SDL_SetRenderDrawBlendMode(renderer, blend);
    SDL_SetRenderDrawColor(renderer, r, g, b, a);
}

void GeometryBatch::Draw(const RenderContext& ctx, SDL_Texture* texture) {
    if (ctx.Recorder) {
        ctx.Recorder->Geometry(_vertices, _indices, texture);
        Clear();
        return;
    }
    Draw(ctx.Renderer, texture);
}

void GeometryBatch::Assign(const SDL_Vertex* vertices, size_t vertexCount, const int* indices, size_t indexCount) {
    _vertices.assign(vertices, vertices + vertexCount);
    _indices.assign(indices, indices + indexCount);
}

void GeometryBatch::Clear() {
    _vertices.clear();
    _indices.clear();
}

}  // namespace engine
