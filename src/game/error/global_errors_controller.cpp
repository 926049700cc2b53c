/*
 * Turns each message raised on the model into text on a panel. A failed purchase takes the same
 * path: it is formatted, set on the model, and comes back through the model's signal to the one
 * method that picks a panel. The subscriptions capture this controller, so Dispose drops them.
 */
#include "game/error/global_errors_controller.hpp"

#include "engine/core/log.hpp"
#include "game/ui/msg_panel_view.hpp"
#include "game/ui/ui_static_repository.hpp"

namespace Error {

GlobalErrorsController::GlobalErrorsController(GlobalErrorsModel& model, Ui::UiStaticRepository& ui,
                                               PanelLookup notEnoughMoneyPanel, PurchaseFailures* purchaseFailures)
    : _model(model), _ui(ui), _notEnoughMoneyPanel(std::move(notEnoughMoneyPanel)) {
    _onSetError = _model.OnSetError.Subscribe(
        [this](ErrorType kind, const std::string& text) { GlobalErrorsModel_OnSetError(kind, text); });
    if (purchaseFailures)
        _onPurchaseFailed = purchaseFailures->Subscribe(
            [this](const std::string& reason, const std::string& message) { OnPurchaseFailed(reason, message); });
}

void GlobalErrorsController::Dispose() {
    _onSetError.Reset();
    _onPurchaseFailed.Reset();
}

void GlobalErrorsController::GlobalErrorsModel_OnSetError(ErrorType kind, const std::string& text) {
    Ui::MsgPanelView* panel = nullptr;
    // An empty lookup, or one that returns null, leaves the panel unset, and the common message
    // panel takes over below.
    if (kind == ErrorType::NotEnoughMoney && _notEnoughMoneyPanel) panel = _notEnoughMoneyPanel(_ui);
    if (!panel) panel = _ui.Get<Ui::MsgPanelView>();
    if (!panel) {
        // The scene has no message panel: the player cannot see it, but the log keeps it.
        engine::Log::Warning("No message panel for {0}: {1}", ToString(kind), text);
        return;
    }
    panel->ShowMsg(text);
}

std::string GlobalErrorsController::PurchaseFailedText(const std::string& reason, const std::string& message) {
    // Reason "Declined" with message "No funds" gives "Purchase Failed [Declined]", then "No
    // funds" on a second line.
    std::string text = "Purchase Failed [" + reason + "]";
    if (!message.empty()) text += "\n" + message;
    return text;
}

void GlobalErrorsController::OnPurchaseFailed(const std::string& reason, const std::string& message) {
    // Set on the model rather than shown directly, so other subscribers of OnSetError hear of it
    // too.
    _model.Set(ErrorType::Undefined, PurchaseFailedText(reason, message));
}

}  // namespace Error
