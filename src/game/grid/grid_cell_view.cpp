/*
 * Repaints one tile of the shared layer whenever its cell's status changes.
 */
#include "game/grid/grid_cell_view.hpp"

#include "engine/render/tile_layer.hpp"

namespace Grid {

void GridCellView::Construct(GridCellController& cell) {
    AView::Construct(cell);
    _onStatusChanged = cell.StatusModel().OnStatusChanged.Subscribe(
        [this](Core::AvailabilityType status) { GridCellStatusModel_OnStatusChanged(status); });
    // The signal tells of later changes, so the status the cell already has is painted here.
    GridCellStatusModel_OnStatusChanged(cell.StatusModel().Status());
}

void GridCellView::GridCellStatusModel_OnStatusChanged(Core::AvailabilityType status) {
    _tiles.SetTileTint(_tile, GridCellStatusModel::StatusColor(status));
}

}  // namespace Grid
