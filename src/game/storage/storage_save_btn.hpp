// Stores the garage's design (the developer's save button).
#pragma once
#include "engine/core/signal.hpp"
#include "engine/ui/ui_button.hpp"
#include "game/storage/i_storage_manufactore_save_model.hpp"

namespace Storage {

class StorageSaveBtn {
public:
    // Both outlive the button record (they belong to the same panel and composition).
    StorageSaveBtn(engine::UiButton& button, IStorageManufactoreSaveModel& save)
        : _onPressed(button.OnPressed.Subscribe([&save] { save.SaveFromStage(); })) {}

private:
    engine::Subscription _onPressed;
};

}  // namespace Storage
