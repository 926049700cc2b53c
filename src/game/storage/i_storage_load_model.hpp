// Reads the stored crane design.
#pragma once
#include "game/storage/dad_save_data.hpp"

namespace Storage {

class IStorageLoadModel {
public:
    virtual ~IStorageLoadModel() = default;
    // Always gives a design: the stored one, or the default design when none reads. Answers true.
    virtual bool Load(DadSaveData& data) = 0;
};

}  // namespace Storage
