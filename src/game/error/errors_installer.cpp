/*
 * Wires the message channel into a scene's container: one model that carries messages, the
 * controller that shows them, and a feeder for store faults.
 */
#include "game/error/errors_installer.hpp"

#include "engine/di/container.hpp"
#include "game/error/store_fault_controller.hpp"
#include "game/ui/ui_static_repository.hpp"

namespace Error {

void ErrorsInstaller::Install(engine::Container& c, GlobalErrorsController::PanelLookup notEnoughMoneyPanel,
                              GlobalErrorsController::PurchaseFailures* purchaseFailures) {
    c.BindSingle<GlobalErrorsModel>();
    // The controller listens through subscriptions made in its constructor and the model keeps no
    // past messages, so it is created at start; a message set earlier would reach no panel.
    c.BindSingle<GlobalErrorsController>([notEnoughMoneyPanel, purchaseFailures](engine::Container& c) {
         return std::make_shared<GlobalErrorsController>(c.Resolve<GlobalErrorsModel>(),
                                                         c.Resolve<Ui::UiStaticRepository>(), notEnoughMoneyPanel,
                                                         purchaseFailures);
     }).NonLazy();
    // The run's store faults, where the game made a place for them.
    if (c.HasBinding<StoreFaultModel>())
        c.BindSingle<StoreFaultController>([](engine::Container& c) {
             // Both controllers share one GlobalErrorsModel, so store faults take the same way to
             // a panel as other messages.
             return std::make_shared<StoreFaultController>(c.Resolve<StoreFaultModel>(),
                                                           c.Resolve<GlobalErrorsModel>());
         }).NonLazy();
}

}  // namespace Error
