// A placed part's lower-left cell, and the cell before the last change, which the grid bookkeeping needs.
#pragma once
#include "engine/core/math.hpp"
#include "engine/core/signal.hpp"
#include "game/core/a_utils.hpp"
#include "game/core/i_model.hpp"
#include "game/grid/grid_model.hpp"

namespace engine {
class Transform;
}

namespace Dad {

class DadItemPosModel : public Core::IModel {
public:
    // `transform` is the part object's root, moved to each new cell; none for a part without an object.
    explicit DadItemPosModel(const Grid::GridModel& grid, engine::Transform* transform = nullptr)
        : _grid(grid), _transform(transform) {}

    engine::Vec2Int CellPos() const { return _cellPos; }
    engine::Vec2Int PrevCellPos() const { return _prevCellPos; }

    // Nothing when unchanged; otherwise remembers the previous cell, moves the object and raises OnCellChanged.
    void SetCellPos(engine::Vec2Int cell);

    engine::Signal<engine::Vec2Int> OnCellChanged;

private:
    const Grid::GridModel& _grid;
    engine::Transform* _transform;
    engine::Vec2Int _cellPos = Core::AUtils::NegativeInfinity;
    engine::Vec2Int _prevCellPos = Core::AUtils::NegativeInfinity;
};

}  // namespace Dad
