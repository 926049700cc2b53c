#include "game/storage/storage_manufacture_load_model.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "game/action_camera/i_camera_model.hpp"
#include "game/dad/dad_item_controller.hpp"
#include "game/storage/dad_save_data_checker.hpp"

namespace Storage {

bool StorageManufactureLoadModel::LoadIntoStage(LoadSettings settings) {
    DadSaveData data;
    _load.Load(data);
    _isLoading = true;
    _clear.ClearStage();
    DadSaveDataChecker::Check(data, _catalogue, _grid);

    std::vector<Dad::DadItem> built;
    built.reserve(data.Items.size());
    for (std::size_t i = 0; i < data.Items.size(); ++i) {
        Dad::DadItemInstaller::Settings partSettings;
        partSettings.DadItem = data.Items[i];
        const Dad::DadItemTemplate* origin = _catalogue.Get(partSettings.DadItem.CranePartType);
        Dad::DadItemController* part = origin ? _factory.Create(Dad::DadItem::Supplement(partSettings.DadItem, *origin), partSettings) : nullptr;
        (void)part;
    }
    _isLoading = false;
    (void)settings;
    return true;
}

}  // namespace Storage
