/*
 * Looks the message model up at each call and converts the kind by its number, so the two
 * ErrorType enums must keep matching values.
 */
#include "game/manufacture/manufacture_error_sink.hpp"

#include "engine/core/log.hpp"
#include "engine/di/container.hpp"
#include "game/error/global_errors_model.hpp"

namespace Manufacture {

void ManufactureErrorSink::Set(Dad::ErrorType kind, const std::string& text) {
    if (auto* errors = _scene.TryResolve<Error::GlobalErrorsModel>()) {
        errors->Set(Error::ErrorType(int(kind)), text);
        return;
    }
    engine::Log::Warning("Garage message without a message panel: {}", text);
}

}  // namespace Manufacture
