// Textured (or plain) triangles in the object's local space with one colour: shatter fragments and other
// shapes that are not rectangles.
#pragma once
#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/render/renderer_2d.hpp"

namespace engine {

struct MeshVertex {
    Vec2 Position;  // local units
    Vec2 Uv;        // normalised to the texture, origin top-left
};

class MeshRenderer : public Renderer2D {
public:
    // Every three indices make a triangle; indices past the vertices or a count not divisible by three are
    // refused with an error and the old mesh kept.
    bool SetMesh(std::vector<MeshVertex> vertices, std::vector<int> indices);
    const std::vector<MeshVertex>& Vertices() const { return _vertices; }
    const std::vector<int>& Indices() const { return _indices; }

    const std::string& Texture() const { return _texture; }
    void SetTexture(std::string path, float pixelsPerUnit = 100) {
        _texture = std::move(path);
        _pixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : 100;
    }
    Color GetColor() const { return _color; }
    void SetColor(Color c) { _color = c; }

    void Draw(RenderContext& ctx) override;
    bool WorldBounds(WorldRect& out) const override;

private:
    std::vector<MeshVertex> _vertices;
    std::vector<int> _indices;
    std::string _texture;
    float _pixelsPerUnit = 100;
    Color _color{1, 1, 1, 1};
};

}  // namespace engine
