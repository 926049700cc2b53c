/*
 * Gathers a frame's triangles and texture copies into flat arrays while folding the same data into
 * a running hash, so that two frames can be compared by one number. Begin resets both the arrays
 * and the hash and has to come before a frame's first command. Replay reads the recording without
 * consuming it. FingerprintOf folds ImGui's draw data with the same mixing function, starting from
 * the caller's seed.
 */
#include "engine/render/frame_recorder.hpp"

#include <imgui.h>

#include <cstring>

#include "engine/render/geometry_batch.hpp"

namespace engine {

namespace {
constexpr uint64_t kPrime = 0x100000001b3ull;
constexpr uint64_t kBasis = 0xcbf29ce484222325ull;

// FNV-1a over 8-byte words (then the tail): fast enough for a few hundred kilobytes a frame.
uint64_t Mix(uint64_t h, const void* data, size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        // Copied out rather than read through a cast pointer, since the data need not be aligned
        // to 8 bytes.
        uint64_t w;
        std::memcpy(&w, p + i, 8);
        h = (h ^ w) * kPrime;
    }
    // 20 bytes are mixed as two words and then four single bytes.
    for (; i < size; ++i) h = (h ^ p[i]) * kPrime;
    return h;
}

GeometryBatch& ReplayBatch() {
    static GeometryBatch batch;
    return batch;
}
}  // namespace

void FrameRecorder::Begin() {
    _commands.clear();
    _vertices.clear();
    _indices.clear();
    _hash = kBasis;
}

// Qualified because the member Mix hides the free function of that name here.
void FrameRecorder::MixBytes(const void* data, size_t size) { _hash = engine::Mix(_hash, data, size); }

void FrameRecorder::Mix(uint64_t token) { MixBytes(&token, sizeof token); }

void FrameRecorder::Geometry(const std::vector<SDL_Vertex>& vertices, const std::vector<int>& indices,
                             SDL_Texture* texture) {
    if (indices.empty()) return;
    Command c;
    c.Texture = texture;
    // Offsets, not pointers, because the shared arrays may move as they grow. After a batch of 4
    // vertices and 6 indices the next one starts at 4 and 6; its index values stay relative to its
    // own first vertex, which is how Replay hands them on.
    c.Vertex0 = _vertices.size();
    c.VertexCount = vertices.size();
    c.Index0 = _indices.size();
    c.IndexCount = indices.size();
    _vertices.insert(_vertices.end(), vertices.begin(), vertices.end());
    _indices.insert(_indices.end(), indices.begin(), indices.end());
    _commands.push_back(c);
    // The handle's value is hashed, not the pixels, so a change inside a texture has to be
    // announced through Mix.
    MixBytes(&texture, sizeof texture);
    MixBytes(vertices.data(), vertices.size() * sizeof(SDL_Vertex));
    MixBytes(indices.data(), indices.size() * sizeof(int));
}

void FrameRecorder::Copy(SDL_Texture* texture, const SDL_Rect& dst) {
    Command c;
    c.Texture = texture;
    c.IsCopy = true;
    c.Dst = dst;
    _commands.push_back(c);
    MixBytes(&texture, sizeof texture);
    MixBytes(&dst, sizeof dst);
}

void FrameRecorder::Replay(SDL_Renderer* renderer) {
    GeometryBatch& batch = ReplayBatch();
    for (const Command& c : _commands) {
        if (c.IsCopy) {
            SDL_RenderCopy(renderer, c.Texture, nullptr, &c.Dst);
            continue;
        }
        batch.Assign(_vertices.data() + c.Vertex0, c.VertexCount, _indices.data() + c.Index0, c.IndexCount);
        // Draw also empties the shared batch; the recorder's own arrays are untouched.
        batch.Draw(renderer, c.Texture);
    }
}

uint64_t FingerprintOf(const void* imDrawData, uint64_t seed) {
    const auto* d = static_cast<const ImDrawData*>(imDrawData);
    uint64_t h = seed;
    if (!d || !d->Valid) return h;
    for (int n = 0; n < d->CmdListsCount; ++n) {
        const ImDrawList* list = d->CmdLists[n];
        h = Mix(h, list->VtxBuffer.Data, size_t(list->VtxBuffer.Size) * sizeof(ImDrawVert));
        h = Mix(h, list->IdxBuffer.Data, size_t(list->IdxBuffer.Size) * sizeof(ImDrawIdx));
        for (const ImDrawCmd& cmd : list->CmdBuffer) {
            // Field by field, which keeps padding bytes out of the hash; for a callback only its
            // presence counts.
            h = Mix(h, &cmd.ClipRect, sizeof cmd.ClipRect);
            h = Mix(h, &cmd.TextureId, sizeof cmd.TextureId);
            h = Mix(h, &cmd.VtxOffset, sizeof cmd.VtxOffset);
            h = Mix(h, &cmd.IdxOffset, sizeof cmd.IdxOffset);
            h = Mix(h, &cmd.ElemCount, sizeof cmd.ElemCount);
            const bool callback = cmd.UserCallback != nullptr;
            h = Mix(h, &callback, sizeof callback);
        }
    }
    return h;
}

}  // namespace engine
