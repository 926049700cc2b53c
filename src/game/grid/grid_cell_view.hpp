// Tints one garage cell by its status: white while nothing is dragged, green where the dragged part could lie,
// red where it could not. The cells are tiles of one layer, which draws them all at once.
#pragma once
#include "engine/core/math.hpp"
#include "engine/core/signal.hpp"
#include "game/core/death_view.hpp"
#include "game/grid/grid_cell_controller.hpp"

namespace engine {
class TileLayer;
}

namespace Grid {

class GridCellView : public Core::AView<GridCellController> {
public:
    GridCellView(engine::TileLayer& tiles, engine::Vec2Int tile) : _tiles(tiles), _tile(tile) {}

    // Colours the tile now and on every status change of the cell.
    void Construct(GridCellController& cell);
    void OnDestroy() override { _onStatusChanged.Reset(); }

private:
    void GridCellStatusModel_OnStatusChanged(Core::AvailabilityType status);

    engine::TileLayer& _tiles;
    engine::Vec2Int _tile;
    engine::Subscription _onStatusChanged;
};

}  // namespace Grid
