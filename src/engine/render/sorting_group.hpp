// Sorting groups: a subtree of renderers that sorts as one unit among the others.
#pragma once
#include <string>

#include "engine/render/sorting_layers.hpp"
#include "engine/scene/component.hpp"

namespace engine {

// Renderers below an enabled group sort as one unit at the group's layer and order; inside it, by their own.
class SortingGroup : public Component {
public:
    const std::string& SortingLayerName() const { return _sortingLayer; }
    void SetSortingLayerName(std::string name) { _sortingLayer = std::move(name); }
    int SortingOrder() const { return _order; }
    void SetSortingOrder(int order) { _order = order; }

private:
    std::string _sortingLayer = SortingLayers::kDefault;
    int _order = 0;
};

}  // namespace engine
