/*
 * Sends a render call to the active queue, or draws at once without one, and looks the layer index
 * up again when the list's version changes.
 */
#include "engine/render/renderer_2d.hpp"

#include "engine/render/render_queue.hpp"

namespace engine {

int Renderer2D::SortingLayerIndex() const {
    if (_layerVersion != SortingLayers::Version()) {
        _layerIndex = SortingLayers::IndexOf(_sortingLayer);
        _layerVersion = SortingLayers::Version();
    }
    return _layerIndex;
}

void Renderer2D::OnRender(RenderContext& ctx) {
    if (RenderQueue* q = RenderQueue::Active())
        q->Submit(*this);
    else
        Draw(ctx);
}

}  // namespace engine
