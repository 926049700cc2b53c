// Draws one garage cell and tints it by its status: white while nothing is dragged, green where the dragged part
// could lie, red where it could not.
#pragma once
#include "engine/core/signal.hpp"
#include "game/core/death_view.hpp"
#include "game/grid/grid_cell_controller.hpp"

namespace engine {
class SpriteRenderer;
}

namespace Grid {

class GridCellView : public Core::AView<GridCellController> {
public:
    explicit GridCellView(engine::SpriteRenderer& sr) : _sr(sr) {}

    // Colours the sprite now and on every status change of the cell.
    void Construct(GridCellController& cell);
    void OnDestroy() override { _onStatusChanged.Reset(); }

private:
    void GridCellStatusModel_OnStatusChanged(Core::AvailabilityType status);

    engine::SpriteRenderer& _sr;
    engine::Subscription _onStatusChanged;
};

}  // namespace Grid
