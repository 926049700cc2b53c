/*
 * Keeps each cell's stored list of parts matching the boxes that parts cover on the grid. Part
 * events drive it: a move or resize takes the part out of its old box and then enters it in the
 * new one, and a death only takes it out. The old box is never stored here; it is rebuilt from the
 * previous value that the part's own position or size model still holds.
 */
#include "game/grid/grid_manufactore_model.hpp"

#include "game/dad/dad_item_controller.hpp"
#include "game/dad/dad_item_observer.hpp"

namespace Grid {

// The callbacks capture this, so the model must stay at one address for as long as its
// subscriptions are live.
GridManufactoreModel::GridManufactoreModel(Dad::DadItemObserver& observer, GridCellRepository& cells) : _cells(cells) {
    _onCellPosChanged =
        observer.OnCellPosChanged.Subscribe([this](Dad::DadItemController& p) { DadItemObserver_OnCellPosChanged(p); });
    _onSizeChanged =
        observer.OnSizeChanged.Subscribe([this](Dad::DadItemController& p) { DadItemObserver_OnSizeChanged(p); });
    _onDie = observer.OnDie.Subscribe([this](Dad::DadItemController& p) { DadItemObserver_OnDie(p); });
}

// Only the position differs between the two boxes, so the current size serves for both. Remove has
// to come first because the boxes may overlap: a 2 x 1 part going from (3, 0) to (4, 0) covers (4,
// 0) both times, and adding first would end with a Remove on a cell it still covers.
void GridManufactoreModel::DadItemObserver_OnCellPosChanged(Dad::DadItemController& part) {
    const auto& pos = part.PosModel();
    const engine::Vec2Int size = part.SizeModel().Size();
    Remove(part, pos.PrevCellPos(), size);
    Add(part, pos.CellPos(), size);
}

// The mirror case of a move: the cell stays and the previous size gives the old box.
void GridManufactoreModel::DadItemObserver_OnSizeChanged(Dad::DadItemController& part) {
    const auto& size = part.SizeModel();
    const engine::Vec2Int cell = part.PosModel().CellPos();
    Remove(part, cell, size.PrevSize());
    Add(part, cell, size.Size());
}

void GridManufactoreModel::DadItemObserver_OnDie(Dad::DadItemController& part) {
    Remove(part, part.PosModel().CellPos(), part.SizeModel().Size());
}

void GridManufactoreModel::Remove(Dad::DadItemController& part, engine::Vec2Int pos, engine::Vec2Int size) {
    _cells.Go(pos, size, [&](GridCellController& cell) { cell.StorageModel().Remove(part); });
}

void GridManufactoreModel::Add(Dad::DadItemController& part, engine::Vec2Int pos, engine::Vec2Int size) {
    _cells.Go(pos, size, [&](GridCellController& cell) { cell.StorageModel().Add(part); });
}

}  // namespace Grid
