// One garage grid cell: its address, the parts covering it and its availability status.
#pragma once
#include <memory>
#include <vector>

#include "engine/core/math.hpp"
#include "game/core/a_controller.hpp"
#include "game/grid/grid_cell_pos_model.hpp"
#include "game/grid/grid_cell_status_model.hpp"
#include "game/grid/grid_cell_storage_model.hpp"

namespace Grid {

class GridCellController : public Core::AController {
public:
    // The models are not owned; they live in the cell's composition.
    GridCellController(GridCellPosModel& pos, GridCellStorageModel& storage, GridCellStatusModel& status);

    engine::Vec2Int Pos() const { return _pos.Pos(); }
    GridCellPosModel& PosModel() const { return _pos; }
    GridCellStorageModel& StorageModel() const { return _storage; }
    GridCellStatusModel& StatusModel() const { return _status; }

    // Makes cells with their models. This one owns plain cells without any engine object; the garage scene's
    // factory derives from it to add each cell's object and view.
    class Factory {
    public:
        Factory();
        virtual ~Factory();
        virtual GridCellController& Create(engine::Vec2Int pos);

    private:
        struct Cell;
        std::vector<std::unique_ptr<Cell>> _cells;
    };

private:
    GridCellPosModel& _pos;
    GridCellStorageModel& _storage;
    GridCellStatusModel& _status;
};

}  // namespace Grid
