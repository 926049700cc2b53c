// Writes a whole crane design into the store.
#pragma once
#include "game/storage/dad_save_data.hpp"

namespace Storage {

class IStorageSaveModel {
public:
    virtual ~IStorageSaveModel() = default;
    // False when the store could not be written; the previous design then stays stored.
    virtual bool Save(const DadSaveData& data) = 0;
};

}  // namespace Storage
