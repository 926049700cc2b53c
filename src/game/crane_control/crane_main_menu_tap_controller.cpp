/*
 * A tap shows a randomly picked prompt, then opens the stage list; an empty ShowPrompt or
 * GoToStageSelect skips its step.
 */
#include "game/crane_control/crane_main_menu_tap_controller.hpp"

namespace CraneControl {

void CraneMainMenuTapController::OnMouseUp(engine::Vec2, Core::MouseUpView*) {
    if (_menu.ShowPrompt) {
        const engine::Vec3 at = _menu.CranePosition ? _menu.CranePosition() : engine::Vec3{};
        _menu.ShowPrompt(kAlertMsgs[size_t(_rng.RangeInt(0, int(kAlertMsgs.size())))], at);
    }
    if (_menu.GoToStageSelect && !(_menu.IsOnStageSelect && _menu.IsOnStageSelect())) _menu.GoToStageSelect();
}

}  // namespace CraneControl
