// Empties the garage: every part dies silently and the kept springs and ropes are forgotten. Neither the store
// nor the player's money changes. One per garage scene.
#pragma once
#include "engine/core/signal.hpp"
#include "game/dad/dad_items_repository.hpp"
#include "game/storage/i_storage_manufacture_clear_model.hpp"
#include "game/storage/storage_kept_links_model.hpp"

namespace Storage {

class StorageManufactureClearModel : public IStorageManufactureClearModel {
public:
    StorageManufactureClearModel(Dad::DadItemsRepository& items, StorageKeptLinksModel& links)
        : _items(items), _links(links) {}

    void ClearStage() override;
    bool IsClearing() const override { return _isClearing; }

    engine::Signal<> OnClear;

private:
    Dad::DadItemsRepository& _items;
    StorageKeptLinksModel& _links;
    bool _isClearing = false;
};

}  // namespace Storage
