// What every garage without a window is built on: the grid and its cells, the part factory and the player's
// record, with screen pixels as world units. The fixtures add the drag, the editing and, where they test it,
// the design store.
#pragma once
#include <vector>

#include "game/dad/dad_item_composition_factory.hpp"
#include "game/dad/dad_item_controller.hpp"
#include "game/dad/dad_item_observer.hpp"
#include "game/dad/dad_items_repository.hpp"
#include "game/dad/dad_items_static_repository.hpp"
#include "game/dad/dad_model.hpp"
#include "game/grid/grid_cell_repository.hpp"
#include "game/grid/grid_generator_model.hpp"
#include "game/grid/grid_manufactore_model.hpp"
#include "game/grid/grid_model.hpp"
#include "game/player/player_model.hpp"

namespace support {

// A pointer at a world point is that point.
class IdentityCamera : public Dad::IScreenToWorldModel {
public:
    engine::Vec3 ScreenToWorldPoint(engine::Vec3 screen) const override { return screen; }
};

// The player's record writes itself to the preference store in use: make one current before building this.
class GarageCore {
public:
    explicit GarageCore(const Dad::DadItemsStaticRepository& catalogue)
        : Cells(GridModel), Bookkeeping(Observer, Cells), Factory(catalogue, GridModel, Cells, Items, Observer) {
        Grid::GridGeneratorModel(Cells, CellFactory).Initialize();
    }

    void SetMoney(float money) {
        PlayerRecord.SubMoney(PlayerRecord.Money());
        PlayerRecord.AddMoney(money);
    }

    // The pointer position that puts a box of `size` with its lower-left cell at `cell`.
    engine::Vec2 Pointer(engine::Vec2Int cell, engine::Vec2Int size) const {
        return GridModel.GetWorldBoxCenterPos(cell, size).xy();
    }

    // The parts listed in a cell.
    std::vector<Dad::DadItemController*> PartsAt(engine::Vec2Int cell) const {
        std::vector<Dad::DadItemController*> parts;
        Cells.Get(cell)->StorageModel().Go([&](Dad::DadItemController& p) { parts.push_back(&p); });
        return parts;
    }

    Grid::GridModel GridModel;
    Grid::GridCellRepository Cells;
    Grid::GridCellController::Factory CellFactory;
    Dad::DadItemsRepository Items;
    Dad::DadItemObserver Observer;
    Grid::GridManufactoreModel Bookkeeping;
    Dad::DadItemCompositionFactory Factory;
    IdentityCamera Camera;
    Player::PlayerModel PlayerRecord;
};

}  // namespace support
