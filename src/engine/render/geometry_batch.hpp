// Triangles in screen pixels gathered for one SDL_RenderGeometry call; one opaque colour without a texture is
// drawn without blending, rectangles as rectangles. Internal to the renderers' sources:
// it includes SDL, which game code must not see.
#pragma once
#include <SDL.h>

#include <vector>

#include "engine/core/math.hpp"
#include "engine/render/render_context.hpp"

namespace engine {

class GeometryBatch {
public:
    static SDL_Color ToSdl(Color c) { return {c.R8(), c.G8(), c.B8(), c.A8()}; }

    int AddVertex(Vec2 screen, Color c, Vec2 uv = {});
    void AddTriangle(int a, int b, int c);
    // Corners in order around the quad; uv normalised to the texture.
    void AddQuad(const Vec2 (&p)[4], const Vec2 (&uv)[4], Color c);
    void AddQuad(const Vec2 (&p)[4], Color c);

    bool Empty() const { return _indices.empty(); }
    size_t VertexCount() const { return _vertices.size(); }
    // Draws and empties the batch; a texture of null draws vertex colours only.
    void Draw(SDL_Renderer* renderer, SDL_Texture* texture = nullptr);
    // The same for a frame's drawing: kept by the frame's recorder when it has one.
    void Draw(const RenderContext& ctx, SDL_Texture* texture = nullptr);
    // Replaces the contents (a recorded batch drawn again).
    void Assign(const SDL_Vertex* vertices, size_t vertexCount, const int* indices, size_t indexCount);
    void Clear();

private:
    bool Opaque() const;
    bool OpaqueRect(size_t triangle, SDL_FRect& out) const;
    void DrawOpaque(SDL_Renderer* renderer);

    std::vector<SDL_Vertex> _vertices;
    std::vector<int> _indices;
    std::vector<SDL_FRect> _rects;  // scratch of DrawOpaque
    std::vector<int> _rest;
};

}  // namespace engine
