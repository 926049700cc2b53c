// What the player is told when the store cannot keep his progress: once at start when this run cannot save at
// all, and once per run at the first write the store refuses. The log has every failure; the player needs one
// clear message, not one per change. Lives for the whole run; each scene's message channel takes the message
// (StoreFaultController), so a fault met while no message panel is shown waits for the next scene that has one.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/signal.hpp"

namespace engine {
class Prefs;
}

namespace Error {

class StoreFaultModel {
public:
    // The string-table keys of the two messages.
    static constexpr const char* NOT_SAVED_KEY = "StoreNotSaved";
    static constexpr const char* WRITE_FAILED_KEY = "StoreWriteFailed";

    // `notSavedThisRun`: the store is a stand-in in memory, since the data folder could not be used.
    StoreFaultModel(engine::Prefs& prefs, bool notSavedThisRun);
    StoreFaultModel(const StoreFaultModel&) = delete;
    StoreFaultModel& operator=(const StoreFaultModel&) = delete;

    // The string-table keys of the messages not yet shown, oldest first; taking them counts them as shown.
    std::vector<std::string> TakePending();
    bool HasPending() const { return !_pending.empty(); }

    // Raised when a message becomes pending.
    engine::Signal<> OnPending;

private:
    void Prefs_OnWriteFailed();

    std::vector<std::string> _pending;
    bool _writeFailureTold = false;
    engine::Subscription _onWriteFailed;
};

}  // namespace Error
