// A placed part's link to the garage grid: its cells, its neighbour cells and its placement status.
#pragma once
#include <functional>

#include "engine/core/signal.hpp"
#include "game/core/availability_type.hpp"
#include "game/core/i_model.hpp"
#include "game/dad/dad_item_pos_model.hpp"
#include "game/dad/dad_item_size_model.hpp"
#include "game/grid/grid_cell_repository.hpp"
#include "game/grid/grid_model.hpp"

namespace Grid {

class GridItemModel : public Core::IModel {
public:
    GridItemModel(const Dad::DadItemPosModel& pos, const Dad::DadItemSizeModel& size, const GridCellRepository& cells,
                  const GridModel& grid)
        : _pos(pos), _size(size), _cells(cells), _grid(grid) {}

    // The cells the part covers, x outer and y inner.
    void GoCells(const std::function<void(GridCellController&)>& callback) const {
        _cells.Go(_pos.CellPos(), _size.Size(), [&](GridCellController& cell) { callback(cell); });
    }
    // The cells just outside the part's box on `side`.
    void GoNeighborCells(ContactSideType side,
                         const std::function<void(GridCellController&, ContactSideType)>& callback) const {
        _grid.GoNeighborCells(_pos.CellPos(), _size.Size(), side, [&](engine::Vec2Int cell, ContactSideType s) {
            if (GridCellController* c = _cells.Get(cell)) callback(*c, s);
        });
    }

    Core::AvailabilityType Status() const { return _status; }
    // Nothing when unchanged; otherwise raises OnStatusChange while Status still answers the old value.
    void SetStatus(Core::AvailabilityType status) {
        if (status == _status) return;
        OnStatusChange(status);
        _status = status;
    }

    // Whether grid vertex `corner` lies on the part's box, border included: where springs may attach.
    bool IsCornerOn(engine::Vec2Int corner) const {
        const engine::Vec2Int p = _pos.CellPos(), s = _size.Size();
        return p.x <= corner.x && int64_t(corner.x) <= int64_t(p.x) + s.x && p.y <= corner.y &&
               int64_t(corner.y) <= int64_t(p.y) + s.y;
    }

    engine::Signal<Core::AvailabilityType> OnStatusChange;

private:
    const Dad::DadItemPosModel& _pos;
    const Dad::DadItemSizeModel& _size;
    const GridCellRepository& _cells;
    const GridModel& _grid;
    Core::AvailabilityType _status = Core::AvailabilityType::Undefined;
};

}  // namespace Grid
