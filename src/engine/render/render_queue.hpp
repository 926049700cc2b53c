// The draw order of one frame: renderers queue while the scene walks its tree, then draw sorted by sorting
// layer, order in layer and depth (farther z first), tree order breaking ties.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Renderer2D;
struct RenderContext;

class RenderQueue {
public:
    struct Key {
        int GroupLayer = 0, GroupOrder = 0;
        float GroupZ = 0;
        uint32_t GroupSeq = 0;
        int Layer = 0, Order = 0;
        float Z = 0;
        uint32_t Seq = 0;
    };

    void Submit(Renderer2D& r);
    // Draws everything queued in order and empties the queue.
    void Flush(RenderContext& ctx);
    // Queued renderers in draw order (tests, debugging).
    std::vector<Renderer2D*> Sorted();
    size_t Size() const { return _items.size(); }

    // The queue renderers submit to during a scene's render; null draws at once.
    static RenderQueue* Active();
    class Scope {
    public:
        explicit Scope(RenderQueue& q);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        RenderQueue* _previous;
    };

private:
    struct Item {
        Key K;
        Renderer2D* R;
    };
    void Sort();
    std::vector<Item> _items;
    std::vector<Item> _drawing;
    std::vector<std::pair<const void*, uint32_t>> _groupSeqs;
};

}  // namespace engine
