// Rebuilds the garage from the store where the camera stands (the developer's load button).
#pragma once
#include "engine/core/signal.hpp"
#include "engine/ui/ui_button.hpp"
#include "game/storage/i_storage_manufacture_load_model.hpp"

namespace Storage {

class StorageLoadBtn {
public:
    // Both outlive the button record (they belong to the same panel and composition).
    StorageLoadBtn(engine::UiButton& button, IStorageManufactureLoadModel& load)
        : _onPressed(button.OnPressed.Subscribe([&load] { load.LoadIntoStage({.RepositionCamera = false}); })) {}

private:
    engine::Subscription _onPressed;
};

}  // namespace Storage
