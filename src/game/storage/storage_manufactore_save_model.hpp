// Stores the garage's design after each change: its parts in repository order, and the springs and ropes kept
// from the loaded design whose parts are still there. One per garage scene.
#pragma once
#include "engine/core/signal.hpp"
#include "game/dad/dad_items_repository.hpp"
#include "game/dad/i_error_sink.hpp"
#include "game/grid/grid_model.hpp"
#include "game/storage/dad_save_data.hpp"
#include "game/storage/i_storage_manufactore_save_model.hpp"
#include "game/storage/i_storage_manufacture_clear_model.hpp"
#include "game/storage/i_storage_save_model.hpp"
#include "game/storage/storage_kept_links_model.hpp"

namespace Storage {

class StorageManufactoreSaveModel : public IStorageManufactoreSaveModel {
public:
    static constexpr const char* NO_ITEMS_TEXT =
        "There are no items on stage canvas. Try to add some Crane Parts from right side by drag-and-drop them "
        "there.";

    StorageManufactoreSaveModel(const Dad::DadItemsRepository& items, IStorageSaveModel& save, Dad::IErrorSink& errors,
                                StorageKeptLinksModel& links, const IStorageManufactureClearModel& clear,
                                const Grid::GridModel& grid)
        : _items(items), _save(save), _errors(errors), _links(links), _clear(clear), _grid(grid) {}

    // `errors` is the scene's message channel. Without parts: the no-items message, false, and the stored design stays.
    // While the garage is being cleared: false and nothing stored, so what dies then cannot store a half-empty garage.
    // Otherwise raises OnSave and answers whether the store took the design. A kept spring or rope whose part has gone
    // (the player removed it) is dropped from the design and from the kept list, which announces it.
    bool SaveFromStage() override;

    // The garage's design as it stands, as SaveFromStage would store it; what it leaves out goes to `dropped`.
    DadSaveData Collect(DadSaveData* dropped = nullptr) const;

    engine::Signal<> OnSave;

private:
    const Dad::DadItemsRepository& _items;
    IStorageSaveModel& _save;
    Dad::IErrorSink& _errors;
    StorageKeptLinksModel& _links;
    const IStorageManufactureClearModel& _clear;
    const Grid::GridModel& _grid;
};

}  // namespace Storage
