// Empties the garage: every part dies silently and the kept springs and ropes are forgotten. The player's
// clearing also refunds the parts and stores the empty design. One per garage scene.
#pragma once
#include "engine/core/signal.hpp"
#include "game/dad/dad_items_repository.hpp"
#include "game/storage/i_storage_manufacture_clear_model.hpp"
#include "game/storage/storage_kept_links_model.hpp"

namespace Dad {
class DadItemObserver;
}
namespace Player {
class PlayerModel;
}

namespace Storage {

class IStorageSaveModel;

class StorageManufactureClearModel : public IStorageManufactureClearModel {
public:
    // Without `player` and `save` the player's clearing refunds or stores nothing; `observer` hears each refund.
    StorageManufactureClearModel(Dad::DadItemsRepository& items, StorageKeptLinksModel& links,
                                 Player::PlayerModel* player = nullptr, IStorageSaveModel* save = nullptr,
                                 Dad::DadItemObserver* observer = nullptr)
        : _items(items), _links(links), _player(player), _save(save), _observer(observer) {}

    void ClearStage() override;
    float RefundSum() const override;
    bool ClearAndRefund() override;
    bool IsClearing() const override { return _isClearing; }

    engine::Signal<> OnClear;

private:
    Dad::DadItemsRepository& _items;
    StorageKeptLinksModel& _links;
    Player::PlayerModel* _player;
    IStorageSaveModel* _save;
    Dad::DadItemObserver* _observer;
    bool _isClearing = false;
};

}  // namespace Storage
