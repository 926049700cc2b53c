/*
 * Measures the grace time on the given clock and latches the result, so after the first true the
 * clock is no longer read.
 */
#include "game/core/a_hurtable_controller.hpp"

#include "game/config/config_model.hpp"

namespace Core {

AHurtableController::AHurtableController(const engine::Clock& clock) : _clock(clock), _bornTime(clock.Time) {}

bool AHurtableController::CanHurt() {
    if (!_canHurt) _canHurt = _clock.Time - _bornTime >= Config::ConfigModel::Helthable::DontHurtTime;
    return _canHurt;
}

}  // namespace Core
