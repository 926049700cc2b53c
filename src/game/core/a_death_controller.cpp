/*
 * Guards OnDie with two flags, so nested and repeated calls return early.
 */
#include "game/core/a_death_controller.hpp"

namespace Core {

void ADeathController::Die(DeathReason reason) {
    if (_isDead || _dying) return;
    _dying = true;
    OnDie(reason);
    _isDead = true;
    _dying = false;
}

}  // namespace Core
