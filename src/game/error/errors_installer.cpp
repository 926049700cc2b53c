#include "game/error/errors_installer.hpp"

#include "engine/di/container.hpp"
#include "game/ui/ui_static_repository.hpp"

namespace Error {

void ErrorsInstaller::Install(engine::Container& c, GlobalErrorsController::PanelLookup notEnoughMoneyPanel,
                              GlobalErrorsController::PurchaseFailures* purchaseFailures) {
    c.BindSingle<GlobalErrorsModel>();
    c.BindSingle<GlobalErrorsController>([notEnoughMoneyPanel, purchaseFailures](engine::Container& c) {
         return std::make_shared<GlobalErrorsController>(c.Resolve<GlobalErrorsModel>(),
                                                         c.Resolve<Ui::UiStaticRepository>(), notEnoughMoneyPanel,
                                                         purchaseFailures);
     }).NonLazy();
}

}  // namespace Error
