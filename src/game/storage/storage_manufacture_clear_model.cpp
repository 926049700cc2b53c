#include "game/storage/storage_manufacture_clear_model.hpp"

#include "engine/core/log.hpp"
#include "engine/prefs/prefs.hpp"
#include "game/dad/dad_item_controller.hpp"
#include "game/dad/dad_item_observer.hpp"
#include "game/player/player_model.hpp"
#include "game/storage/i_storage_save_model.hpp"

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

float StorageManufactureClearModel::RefundSum() const {
    float sum = 0;
    _items.Go([&](const Dad::DadItemController& part) {
        if (!part.IsDead()) sum += part.FullPrice();
    });
    for (const auto& source : _refundSources) sum += source();
    return sum;
}

bool StorageManufactureClearModel::ClearAndRefund() {
    // The empty design and the refund are one commit: a crash between them could otherwise pay for parts that
    // come back from the store on the next visit, or take the parts without paying.
    engine::Prefs::Transaction action(engine::Prefs::Current());
    // Stored first: a refund for parts that would come back from the store on the next visit would be money
    // from nothing.
    if (_save && !_save->Save(DadSaveData{})) {
        action.Commit();
        engine::Log::Error("The garage was not cleared: the empty design could not be stored");
        return false;
    }
    const float refund = RefundSum();
    if (_observer)
        _items.GoCopied([&](Dad::DadItemController& part) {
            if (!part.IsDead()) _observer->Priced(part, part.FullPrice());
        });
    ClearStage();
    if (_player && refund > 0) _player->AddMoney(refund);
    action.Commit();
    return true;
}

}  // namespace Storage
