#include "engine/render/render_queue.hpp"

#include <algorithm>
#include <tuple>

#include "engine/render/renderer_2d.hpp"
#include "engine/render/sorting_group.hpp"
#include "engine/scene/entity.hpp"

namespace engine {

namespace {
RenderQueue* g_active = nullptr;

const SortingGroup* EnclosingGroup(const Entity& e) {
    for (const Entity* p = &e; p; p = p->Parent())
        for (auto& c : p->Components())
            if (auto* g = dynamic_cast<const SortingGroup*>(c.get()); g && !g->Destroyed() && g->Enabled()) return g;
    return nullptr;
}
}  // namespace

RenderQueue* RenderQueue::Active() { return g_active; }

RenderQueue::Scope::Scope(RenderQueue& q) : _previous(g_active) { g_active = &q; }
RenderQueue::Scope::~Scope() { g_active = _previous; }

void RenderQueue::Submit(Renderer2D& r) {
    Item it{{}, &r};
    Key& k = it.K;
    k.Seq = uint32_t(_items.size());
    k.Layer = r.SortingLayerIndex();
    k.Order = r.SortingOrder();
    k.Z = r.GetTransform().Position().z;
    if (const SortingGroup* g = EnclosingGroup(r.Owner())) {
        auto found = std::find_if(_groupSeqs.begin(), _groupSeqs.end(), [g](auto& p) { return p.first == g; });
        if (found == _groupSeqs.end()) {
            _groupSeqs.push_back({g, k.Seq});
            found = _groupSeqs.end() - 1;
        }
        k.GroupLayer = SortingLayers::IndexOf(g->SortingLayerName());
        k.GroupOrder = g->SortingOrder();
        k.GroupZ = g->GetTransform().Position().z;
        k.GroupSeq = found->second;
    } else {
        k.GroupLayer = k.Layer;
        k.GroupOrder = k.Order;
        k.GroupZ = k.Z;
        k.GroupSeq = k.Seq;
        k.Layer = k.Order = 0;
        k.Z = 0;
    }
    _items.push_back(it);
}

void RenderQueue::Sort() {
    // Farther objects (larger z, the camera looking from -z) draw first. The submission number ends every key, so
    // no two are equal and a plain sort keeps tree order (without the buffer a stable sort allocates).
    std::sort(_items.begin(), _items.end(), [](const Item& a, const Item& b) {
        const Key &x = a.K, &y = b.K;
        return std::make_tuple(x.GroupLayer, x.GroupOrder, -x.GroupZ, x.GroupSeq, x.Layer, x.Order, -x.Z, x.Seq) <
               std::make_tuple(y.GroupLayer, y.GroupOrder, -y.GroupZ, y.GroupSeq, y.Layer, y.Order, -y.Z, y.Seq);
    });
}

std::vector<Renderer2D*> RenderQueue::Sorted() {
    Sort();
    std::vector<Renderer2D*> out;
    for (auto& i : _items) out.push_back(i.R);
    return out;
}

void RenderQueue::Flush(RenderContext& ctx) {
    Sort();
    // Drawing from a second list leaves the queue open for renderers that submit while others draw; both lists
    // keep their capacity from frame to frame.
    _drawing.swap(_items);
    _items.clear();
    _groupSeqs.clear();
    for (auto& i : _drawing) i.R->Draw(ctx);
    _drawing.clear();
}

}  // namespace engine
