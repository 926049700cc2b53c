// Composition of the message channel in the scenes that show messages.
#pragma once
#include "game/error/global_errors_controller.hpp"

namespace engine {
class Container;
}

namespace Error {

class ErrorsInstaller {
public:
    // GlobalErrorsModel single; GlobalErrorsController single, created at start; with a StoreFaultModel bound
    // (the project's), a StoreFaultController that shows its messages. Needs the scene's UiStaticRepository
    // (UiInstaller).
    static void Install(engine::Container& c, GlobalErrorsController::PanelLookup notEnoughMoneyPanel = {},
                        GlobalErrorsController::PurchaseFailures* purchaseFailures = nullptr);
};

// The stage's and the garage's own parts of the channel: nothing beyond ErrorsInstaller yet.
class ErrorsConstructionInstaller {
public:
    static void Install(engine::Container&) {}
};

class ErrorsManufactoryInstaller {
public:
    static void Install(engine::Container&) {}
};

}  // namespace Error
