// The address of one garage grid cell.
#pragma once
#include "engine/core/math.hpp"
#include "game/core/i_model.hpp"

namespace Grid {

class GridCellPosModel : public Core::IModel {
public:
    explicit GridCellPosModel(engine::Vec2Int pos) : _pos(pos) {}
    engine::Vec2Int Pos() const { return _pos; }

private:
    engine::Vec2Int _pos;
};

}  // namespace Grid
