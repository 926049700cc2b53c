// The stored design for a stage or the main menu, checked as the garage checks it and with every part's
// catalogue fields filled, ready for crane assembly.
#pragma once
#include "game/dad/dad_items_static_repository.hpp"
#include "game/grid/grid_model.hpp"
#include "game/storage/dad_save_data.hpp"
#include "game/storage/i_storage_load_model.hpp"

namespace Storage {

class StorageConstructionLoadModel {
public:
    StorageConstructionLoadModel(IStorageLoadModel& load, const Dad::DadItemsStaticRepository& catalogue,
                                 const Grid::GridModel& grid)
        : _load(load), _catalogue(catalogue), _grid(grid) {}

    // What the player is told when the stored design gives no crane.
    static constexpr const char* kCanNotLoadMsg = "Can not load storage data";

    // Always gives a design, checked; answers false when no part of it is left to build a crane of (the design
    // is then passed on without parts).
    bool Load(DadSaveData& data);

private:
    IStorageLoadModel& _load;
    const Dad::DadItemsStaticRepository& _catalogue;
    const Grid::GridModel& _grid;
};

}  // namespace Storage
