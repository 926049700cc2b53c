/*
 * Forwards a save to the first design store the container returns, passing over itself because it
 * is bound under the same interface, and warns once when no other exists.
 */
#include "game/manufacture/manufacture_design_saver.hpp"

#include "engine/core/log.hpp"
#include "engine/di/container.hpp"

namespace Manufacture {

bool ManufactureDesignSaver::SaveFromStage() {
    for (Dad::IDesignSaver* saver : _scene.ResolveAll<Dad::IDesignSaver>())
        if (saver != this) return saver->SaveFromStage();
    if (!_warned) {
        _warned = true;
        engine::Log::Warning("The garage has no design store; the design is not kept");
    }
    return false;
}

}  // namespace Manufacture
