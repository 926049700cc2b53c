// The world's drawing of one frame, kept instead of drawn, with a fingerprint of it. A window whose frame would
// look exactly like the one on screen then draws and presents nothing: the idle garage costs almost no CPU on
// a display without a graphics card. Internal to the renderers' and the application's sources: it includes SDL.
#pragma once
#include <SDL.h>

#include <cstdint>
#include <vector>

namespace engine {

class GeometryBatch;

class FrameRecorder {
public:
    void Begin();
    // A batch's triangles (drawn later as GeometryBatch::Draw would) and a texture copied to a screen rectangle.
    void Geometry(const std::vector<SDL_Vertex>& vertices, const std::vector<int>& indices, SDL_Texture* texture);
    void Copy(SDL_Texture* texture, const SDL_Rect& dst);
    // Something that decides the picture but is not in the commands (what a kept texture shows).
    void Mix(uint64_t token);
    uint64_t Fingerprint() const { return _hash; }
    // Draws everything kept, in order.
    void Replay(SDL_Renderer* renderer);

private:
    void MixBytes(const void* data, size_t size);
    struct Command {
        SDL_Texture* Texture = nullptr;
        size_t Vertex0 = 0, VertexCount = 0, Index0 = 0, IndexCount = 0;
        bool IsCopy = false;
        SDL_Rect Dst{};
    };
    std::vector<Command> _commands;
    std::vector<SDL_Vertex> _vertices;
    std::vector<int> _indices;
    uint64_t _hash = 0;
};

// The fingerprint of ImGui's draw data for this frame (vertices, indices, textures and clip rectangles).
uint64_t FingerprintOf(const void* imDrawData, uint64_t seed);

}  // namespace engine
