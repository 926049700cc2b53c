/*
 * Colours the garage grid for the length of a drag. Beginning a drag works out which cells the
 * part could cover and writes a status to each cell's model; ending it sets them back to
 * Undefined. The cell views follow through the status signal.
 */
#include "game/grid/grid_availability_model.hpp"

#include <vector>

#include "game/dad/dad_item_controller.hpp"
#include "game/dad/dad_model.hpp"

namespace Grid {

using Core::AvailabilityType;

GridAvailabilityModel::GridAvailabilityModel(Dad::DadModel& dad, GridCellRepository& cells) : _cells(cells) {
    _onBeginDrag = dad.OnBeginDrag.Subscribe([this](Dad::DadItemController& part) { ShowAvailability(part); });
    _onEndDrag = dad.OnEndDrag.Subscribe([this](Dad::DadItemController&) { ClearAvailability(); });
}

void GridAvailabilityModel::ShowAvailability(const Dad::DadItemController& part) {
    const engine::Vec2Int size = part.SizeModel().Size();
    const engine::Vec2Int gridSize = _cells.Grid().Size();
    const auto& ruleset = part.Ruleset();
    // Marks are gathered first and each cell is set once, so marks left by an earlier drag cannot leak in.
    std::vector<char> covered(size_t(gridSize.x) * size_t(gridSize.y), 0);
    // Flattens an address column by column: on a grid 4 wide and 3 high, cell (2, 1) is 2 * 3 + 1
    // = 7.
    const auto index = [&](engine::Vec2Int c) { return size_t(c.x) * size_t(gridSize.y) + size_t(c.y); };
    // Each cell is tried as the position of the whole part, and a valid one marks its full box. A
    // cell can therefore end up Available although the part could not be placed at that cell
    // itself.
    _cells.Go([&](GridCellController& cell) {
        if (ruleset.CheckAvailability(cell.Pos(), size) != AvailabilityType::Available) return;
        _cells.Grid().GoCells(cell.Pos(), size, [&](engine::Vec2Int c) { covered[index(c)] = 1; });
    });
    _cells.Go([&](GridCellController& cell) {
        cell.StatusModel().SetStatus(covered[index(cell.Pos())] ? AvailabilityType::Available
                                                                : AvailabilityType::UnAvailable);
    });
}

void GridAvailabilityModel::ClearAvailability() {
    _cells.Go([](GridCellController& cell) { cell.StatusModel().SetStatus(AvailabilityType::Undefined); });
}

}  // namespace Grid
