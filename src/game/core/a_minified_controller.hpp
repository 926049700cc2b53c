// A controller that keeps no arrays, for small controllers that never look anything up.
#pragma once
#include "game/core/i_controller.hpp"

namespace Core {

class AMinifiedController : public IController {
protected:
    // Every look-up throws std::logic_error("not implemented").
    void* LookupModel(std::type_index type, ModelMatcher match, bool useCache) const override;
    void* LookupView(std::type_index type, ViewMatcher match) const override;
    void* LookupController(std::type_index type, ControllerMatcher match) const override;
};

}  // namespace Core
