/*
 * Wraps the engine's UI hit test in a callable that holds no state.
 */
#include "game/action_camera/pointer_over_ui.hpp"

#include "engine/ui/ui.hpp"

namespace ActionCamera {

PointerOverUi EngineUiProbe() {
    return [](engine::Vec2 screen) { return engine::Ui::IsPointerOverUi(screen); };
}

}  // namespace ActionCamera
