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

    // Always gives a design (possibly without parts, passed on as it is); answers true.
    bool Load(DadSaveData& data);

private:
    IStorageLoadModel& _load;
    const Dad::DadItemsStaticRepository& _catalogue;
    const Grid::GridModel& _grid;
};

}  // namespace Storage
