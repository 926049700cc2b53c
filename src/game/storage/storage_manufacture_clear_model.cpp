#include "game/storage/storage_manufacture_clear_model.hpp"

#include "game/dad/dad_item_controller.hpp"

namespace Storage {

void StorageManufactureClearModel::ClearStage() {
    _isClearing = true;
    // Walked on a copy: a dying part leaves the repository.
    _items.GoCopied([](Dad::DadItemController& part) { part.Die(Core::DeathReason::Silent); });
    _items.Clear();
    _links.Clear();
    _isClearing = false;
    OnClear();
}

}  // namespace Storage
