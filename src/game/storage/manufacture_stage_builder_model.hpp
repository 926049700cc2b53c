// Rebuilds the garage from the store once the garage's composition is up, framing the design with the camera.
#pragma once
#include "engine/di/lifecycle.hpp"
#include "game/storage/i_storage_manufacture_load_model.hpp"

namespace Storage {

class ManufactureStageBuilderModel : public engine::IInitializable {
public:
    explicit ManufactureStageBuilderModel(IStorageManufactureLoadModel& load) : _load(load) {}
    void Initialize() override { _load.LoadIntoStage({.RepositionCamera = true}); }

private:
    IStorageManufactureLoadModel& _load;
};

}  // namespace Storage
