// While a part is dragged, marks each garage cell by whether some valid placement of that part covers it; the
// cell views colour themselves from the marks.
#pragma once
#include "engine/core/signal.hpp"
#include "game/grid/grid_cell_repository.hpp"

namespace Dad {
class DadItemController;
class DadModel;
}  // namespace Dad

namespace Grid {

class GridAvailabilityModel {
public:
    GridAvailabilityModel(Dad::DadModel& dad, GridCellRepository& cells);

    // Every cell becomes Available when at least one placement of `part` that passes its rules covers it,
    // UnAvailable otherwise. The rules are evaluated once per cell.
    void ShowAvailability(const Dad::DadItemController& part);
    // Every cell back to Undefined.
    void ClearAvailability();

private:
    GridCellRepository& _cells;
    engine::Subscription _onBeginDrag;
    engine::Subscription _onEndDrag;
};

}  // namespace Grid
