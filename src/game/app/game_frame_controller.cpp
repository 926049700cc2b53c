/*
 * Pausing sets the engine clock's scale to 0; resuming puts back the scale remembered at the first
 * pause.
 */
#include "game/app/game_frame_controller.hpp"

#include "engine/core/clock.hpp"

namespace App {

void GameFrameController::SetPause(bool isPaused) {
    if (isPaused == _isPaused) return;
    auto& clock = engine::Time();
    if (_timeScale == 0) _timeScale = clock.TimeScale;
    clock.TimeScale = isPaused ? 0.f : _timeScale;
    _isPaused = isPaused;
}

}  // namespace App
