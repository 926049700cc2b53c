#include "engine/render/geometry_batch.hpp"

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

void GeometryBatch::Draw(SDL_Renderer* renderer, SDL_Texture* texture) {
    if (renderer && !_indices.empty()) {
        // A non-finite vertex would stall the software rasteriser; such a batch is dropped whole.
        bool finite = true;
        for (auto& v : _vertices) finite = finite && std::isfinite(v.position.x) && std::isfinite(v.position.y);
        if (finite)
            SDL_RenderGeometry(renderer, texture, _vertices.data(), int(_vertices.size()), _indices.data(),
                               int(_indices.size()));
    }
    Clear();
}

void GeometryBatch::Clear() {
    _vertices.clear();
    _indices.clear();
}

}  // namespace engine
