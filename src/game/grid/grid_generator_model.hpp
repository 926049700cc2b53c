// Fills the garage's cell repository with one cell per grid address when the garage starts.
#pragma once
#include "engine/di/lifecycle.hpp"
#include "game/grid/grid_cell_controller.hpp"
#include "game/grid/grid_cell_repository.hpp"

namespace Grid {

class GridGeneratorModel : public engine::IInitializable {
public:
    GridGeneratorModel(GridCellRepository& repository, GridCellController::Factory& factory)
        : _repository(repository), _factory(factory) {}

    // Column by column, each column bottom to top.
    void Initialize() override {
        const engine::Vec2Int size = _repository.Grid().Size();
        for (int x = 0; x < size.x; ++x)
            for (int y = 0; y < size.y; ++y) _repository.Set(_factory.Create({x, y}));
    }

private:
    GridCellRepository& _repository;
    GridCellController::Factory& _factory;
};

}  // namespace Grid
