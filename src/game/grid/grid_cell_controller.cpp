/*
 * Ties a cell's three models to one controller, and lets the plain factory own such cells for as
 * long as it lives.
 */
#include "game/grid/grid_cell_controller.hpp"

namespace Grid {

GridCellController::GridCellController(GridCellPosModel& pos, GridCellStorageModel& storage,
                                       GridCellStatusModel& status)
    : _pos(pos), _storage(storage), _status(status) {
    Construct({&_pos, &_storage, &_status}, {}, {this});
}

struct GridCellController::Factory::Cell {
    explicit Cell(engine::Vec2Int pos) : Pos(pos), Controller(Pos, Storage, Status) {}
    GridCellPosModel Pos;
    GridCellStorageModel Storage;
    GridCellStatusModel Status;
    // Declared last because members are built in this order and the controller takes references to
    // the models.
    GridCellController Controller;
};

GridCellController::Factory::Factory() = default;
GridCellController::Factory::~Factory() = default;

GridCellController& GridCellController::Factory::Create(engine::Vec2Int pos) {
    // Held by pointer so that references already handed out stay valid when the vector grows.
    _cells.push_back(std::make_unique<Cell>(pos));
    return _cells.back()->Controller;
}

}  // namespace Grid
