// Rebuilds the garage from the stored design: clears it, checks the design, creates each part at its stored
// cell and size, keeps the springs and ropes whose parts were built, and optionally frames the design with the
// camera. Never writes the store: what loading had to drop stays stored until the player next changes the
// design. One per garage scene.
#pragma once
#include "engine/core/signal.hpp"
#include "game/dad/dad_item_observer.hpp"
#include "game/dad/dad_items_repository.hpp"
#include "game/dad/dad_items_static_repository.hpp"
#include "game/dad/i_dad_item_factory.hpp"
#include "game/grid/grid_model.hpp"
#include "game/storage/i_storage_load_model.hpp"
#include "game/storage/i_storage_manufacture_clear_model.hpp"
#include "game/storage/i_storage_manufacture_load_model.hpp"
#include "game/storage/storage_kept_links_model.hpp"

namespace ActionCamera {
class ICameraModel;
}

namespace Storage {

class StorageManufactureLoadModel : public IStorageManufactureLoadModel {
public:
    // `camera` may be null (no reposition then).
    StorageManufactureLoadModel(IStorageLoadModel& load, Dad::IDadItemFactory& factory,
                                const Dad::DadItemsStaticRepository& catalogue, IStorageManufactureClearModel& clear,
                                Dad::DadItemObserver& observer, const Grid::GridModel& grid,
                                StorageKeptLinksModel& links, ActionCamera::ICameraModel* camera)
        : _load(load),
          _factory(factory),
          _catalogue(catalogue),
          _clear(clear),
          _observer(observer),
          _grid(grid),
          _links(links),
          _camera(camera) {}

    bool LoadIntoStage(LoadSettings settings) override;
    bool IsLoading() const override { return _isLoading; }

    engine::Signal<> OnLoad;

private:
    void RepositionCamera(const DadSaveData& data);

    IStorageLoadModel& _load;
    Dad::IDadItemFactory& _factory;
    const Dad::DadItemsStaticRepository& _catalogue;
    IStorageManufactureClearModel& _clear;
    Dad::DadItemObserver& _observer;
    const Grid::GridModel& _grid;
    StorageKeptLinksModel& _links;
    ActionCamera::ICameraModel* _camera;
    bool _isLoading = false;
};

}  // namespace Storage
