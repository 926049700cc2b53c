/*
 * Turns each look-up into an exception, so a subclass that does search fails at once instead of
 * taking null for an absent element.
 */
#include "game/core/a_minified_controller.hpp"

#include <stdexcept>

namespace Core {

void* AMinifiedController::LookupModel(std::type_index, ModelMatcher, bool) const {
    throw std::logic_error("not implemented");
}
void* AMinifiedController::LookupView(std::type_index, ViewMatcher) const { throw std::logic_error("not implemented"); }
void* AMinifiedController::LookupController(std::type_index, ControllerMatcher) const {
    throw std::logic_error("not implemented");
}

}  // namespace Core
