/*
 * Switches a ground's trigger flag, storing it before signalling, and only on real changes.
 */
#include "game/stage/ground_view.hpp"

namespace Stage {

void GroundView::SetIsTrigger(bool isTrigger) {
    if (isTrigger == _isTrigger) return;
    _isTrigger = isTrigger;
    OnSetIsTrigger.Invoke(isTrigger);
}

}  // namespace Stage
