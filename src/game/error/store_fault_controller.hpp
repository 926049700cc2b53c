// Passes the store's fault messages to the scene's message channel: those waiting when the scene starts, and
// each new one as it comes.
#pragma once
#include "engine/core/signal.hpp"
#include "engine/di/lifecycle.hpp"
#include "game/error/global_errors_model.hpp"
#include "game/error/store_fault_model.hpp"

namespace Error {

class StoreFaultController : public engine::IInitializable, public engine::IDisposable {
public:
    StoreFaultController(StoreFaultModel& faults, GlobalErrorsModel& errors) : _faults(faults), _errors(errors) {}
    void Initialize() override;
    void Dispose() override { _onPending.Reset(); }

private:
    void Show();

    StoreFaultModel& _faults;
    GlobalErrorsModel& _errors;
    engine::Subscription _onPending;
};

}  // namespace Error
