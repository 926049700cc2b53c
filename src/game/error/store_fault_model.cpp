#include "game/error/store_fault_model.hpp"

#include "engine/core/log.hpp"
#include "engine/prefs/prefs.hpp"

namespace Error {

StoreFaultModel::StoreFaultModel(engine::Prefs& prefs, bool notSavedThisRun) {
    // A run that saves nothing has been told so; its writes cannot fail as a file's do.
    if (notSavedThisRun) {
        _pending.emplace_back(NOT_SAVED_KEY);
        _writeFailureTold = true;
    }
    _onWriteFailed = prefs.OnWriteFailed.Subscribe([this](const std::string&) { Prefs_OnWriteFailed(); });
}

void StoreFaultModel::Prefs_OnWriteFailed() {
    if (_writeFailureTold) return;
    _writeFailureTold = true;
    engine::Log::Warning("The player is told that his progress could not be saved");
    _pending.emplace_back(WRITE_FAILED_KEY);
    OnPending();
}

std::vector<std::string> StoreFaultModel::TakePending() {
    std::vector<std::string> taken = std::move(_pending);
    _pending.clear();
    return taken;
}

}  // namespace Error
