/*
 * Drains the store's pending fault keys into the scene's message channel, translating each on the
 * way.
 */
#include "game/error/store_fault_controller.hpp"

#include "engine/core/log.hpp"
#include "game/app/translation.hpp"

namespace Error {

void StoreFaultController::Initialize() {
    _onPending = _faults.OnPending.Subscribe([this] { Show(); });
    // Faults queued before this subscription will not raise OnPending again, so they are fetched
    // here.
    Show();
}

void StoreFaultController::Show() {
    for (const std::string& key : _faults.TakePending()) {
        const std::string text = App::Translation::__(key);
        engine::Log::Info("Message to the player: {}", text);
        _errors.Set(ErrorType::Msg, text);
    }
}

}  // namespace Error
