/*
 * Updates a part's cells and its object before telling listeners, who therefore see the finished
 * move.
 */
#include "game/dad/dad_item_pos_model.hpp"

#include "engine/scene/transform.hpp"

namespace Dad {

void DadItemPosModel::SetCellPos(engine::Vec2Int cell) {
    // Without this, repeating a cell would overwrite the previous cell with the current one.
    if (cell == _cellPos) return;
    _prevCellPos = _cellPos;
    _cellPos = cell;
    if (_transform) _transform->SetPosition(_grid.GetWorldPos(cell));
    OnCellChanged(cell);
}

}  // namespace Dad
