/*
 * Asks the interface about the current mouse position on each call, keeping no state.
 */
#include "game/dad/dad_item_ui_interaction_gate.hpp"

#include "engine/input/input.hpp"
#include "engine/ui/ui.hpp"

namespace Dad {

bool DadItemUiInteractionGate::CanInteract() const {
    return !engine::Ui::IsPointerOverUi(engine::Input::Current().MousePosition());
}

}  // namespace Dad
