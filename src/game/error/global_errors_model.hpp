// The scene's channel of player-facing messages: anything reports a message with its kind; the controller shows it.
#pragma once
#include <string>

#include "engine/core/signal.hpp"
#include "game/core/i_model.hpp"
#include "game/error/error_type.hpp"

namespace Error {

class GlobalErrorsModel : public Core::IModel {
public:
    void Set(const std::string& text) { Set(ErrorType::Undefined, text); }
    void Set(ErrorType kind, const std::string& text) { OnSetError(kind, text); }
    void Clear() { OnClearError(); }

    engine::Signal<ErrorType, const std::string&> OnSetError;
    engine::Signal<> OnClearError;
};

}  // namespace Error
