// Empties the garage (the developer's clear button).
#pragma once
#include "engine/core/signal.hpp"
#include "engine/ui/ui_button.hpp"
#include "game/storage/i_storage_manufacture_clear_model.hpp"

namespace Storage {

class StorageClearBtn {
public:
    // Both outlive the button record (they belong to the same panel and composition).
    StorageClearBtn(engine::UiButton& button, IStorageManufactureClearModel& clear)
        : _onPressed(button.OnPressed.Subscribe([&clear] { clear.ClearStage(); })) {}

private:
    engine::Subscription _onPressed;
};

}  // namespace Storage
