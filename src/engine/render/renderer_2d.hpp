// Base of every component that draws into the world: sorting layer, order in layer, and the draw itself.
// During a scene's render the component queues itself; the queue draws in (layer, order, depth) order.
#pragma once
#include <string>

#include "engine/render/camera_2d.hpp"
#include "engine/render/sorting_layers.hpp"
#include "engine/scene/component.hpp"

namespace engine {

class Renderer2D : public Component {
public:
    const std::string& SortingLayerName() const { return _sortingLayer; }
    void SetSortingLayerName(std::string name) {
        _sortingLayer = std::move(name);
        _layerVersion = 0;
    }
    int SortingLayerIndex() const;
    int SortingOrder() const { return _order; }
    void SetSortingOrder(int order) { _order = order; }

    // Draws now, in screen pixels through the frame's camera.
    virtual void Draw(RenderContext& ctx) = 0;
    // World-space box of what is drawn; false when nothing would be.
    virtual bool WorldBounds(WorldRect& out) const = 0;

    void OnRender(RenderContext& ctx) override;

private:
    std::string _sortingLayer = SortingLayers::kDefault;
    int _order = 0;
    mutable int _layerIndex = 0;
    mutable unsigned _layerVersion = 0;
};

}  // namespace engine
