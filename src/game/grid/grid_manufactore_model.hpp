// Keeps every garage cell's list of covering parts in step as parts move, resize and die.
#pragma once
#include "engine/core/math.hpp"
#include "engine/core/signal.hpp"
#include "game/grid/grid_cell_repository.hpp"

namespace Dad {
class DadItemController;
class DadItemObserver;
}  // namespace Dad

namespace Grid {

class GridManufactoreModel {
public:
    // Listens to the part events from construction on.
    GridManufactoreModel(Dad::DadItemObserver& observer, GridCellRepository& cells);

private:
    void DadItemObserver_OnCellPosChanged(Dad::DadItemController& part);
    void DadItemObserver_OnSizeChanged(Dad::DadItemController& part);
    void DadItemObserver_OnDie(Dad::DadItemController& part);
    void Remove(Dad::DadItemController& part, engine::Vec2Int pos, engine::Vec2Int size);
    void Add(Dad::DadItemController& part, engine::Vec2Int pos, engine::Vec2Int size);

    GridCellRepository& _cells;
    engine::Subscription _onCellPosChanged;
    engine::Subscription _onSizeChanged;
    engine::Subscription _onDie;
};

}  // namespace Grid
