// Shows every reported message at once: the not-enough-money panel for NotEnoughMoney, the message panel for the
// rest. Failed purchases are reported here too.
#pragma once
#include <functional>
#include <string>

#include "engine/core/signal.hpp"
#include "engine/di/lifecycle.hpp"
#include "game/error/global_errors_model.hpp"

namespace Ui {
class MsgPanelView;
class UiStaticRepository;
}  // namespace Ui

namespace Error {

class GlobalErrorsController : public engine::IDisposable {
public:
    // The not-enough-money panel of the scene (the shop's); when it gives nothing, the message panel is used.
    using PanelLookup = std::function<Ui::MsgPanelView*(Ui::UiStaticRepository&)>;
    // A failed purchase: the failure reason's name and the failure description's message.
    using PurchaseFailures = engine::Signal<const std::string&, const std::string&>;

    GlobalErrorsController(GlobalErrorsModel& model, Ui::UiStaticRepository& ui, PanelLookup notEnoughMoneyPanel = {},
                           PurchaseFailures* purchaseFailures = nullptr);
    void Dispose() override;

    // "Purchase Failed [<reason>]", and "\n<message>" when the message is not empty.
    static std::string PurchaseFailedText(const std::string& reason, const std::string& message);
    void OnPurchaseFailed(const std::string& reason, const std::string& message);

private:
    void GlobalErrorsModel_OnSetError(ErrorType kind, const std::string& text);

    GlobalErrorsModel& _model;
    Ui::UiStaticRepository& _ui;
    PanelLookup _notEnoughMoneyPanel;
    engine::Subscription _onSetError;
    engine::Subscription _onPurchaseFailed;
};

}  // namespace Error
