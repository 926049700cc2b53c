#include "game/storage/storage_construction_load_model.hpp"

#include "game/storage/dad_save_data_checker.hpp"

namespace Storage {

bool StorageConstructionLoadModel::Load(DadSaveData& data) {
    _load.Load(data);
    DadSaveDataChecker::Check(data, _catalogue, _grid);
    // Every kind left has a template: the check dropped the others.
    for (Dad::DadItem& item : data.Items)
        if (const Dad::DadItemTemplate* origin = _catalogue.Get(item.CranePartType))
            Dad::DadItem::Supplement(item, *origin);
    return !data.Items.empty();
}

}  // namespace Storage
