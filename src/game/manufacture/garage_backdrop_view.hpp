// The workshop behind the design grid: a panelled wall with windows, a tool board and lamps, and a concrete
// floor with a hazard edge where a crane's base stands. Flat shapes in the parts' palette, drawn behind the grid.
#pragma once
#include <array>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"

namespace Manufacture {

class GarageBackdropView : public engine::Component {
public:
    // World height of the floor's top edge: the bottom of grid row 12, where the default design's base stands.
    static constexpr float kFloorTop = -3;
    // The backdrop draws below everything else of the garage.
    static constexpr int kSortingOrder = -1000;

    // Builds the shapes as children of the object.
    void OnAwake() override;

private:
    // One flat colour; each shape is four corners in order around it (world units, the object at the origin).
    using Quad = std::array<engine::Vec2, 4>;
    void AddShape(const char* name, engine::Color color, const std::vector<Quad>& quads, int order);
};

}  // namespace Manufacture
