/*
 * Checks the back key on each tick and, when it is pressed, hands the scene's dialog name to the
 * toggle function. Scenes without a dialog ignore the key.
 */
#include "game/player/player_esc_controller.hpp"

#include "engine/input/input.hpp"

namespace Player {

std::optional<std::string> PlayerEscController::DialogFor(App::SceneType sceneType) {
    switch (sceneType) {
        case App::SceneType::Manufacture:
            return "PauseManufactureDlg";
        case App::SceneType::Construction:
            return "PauseConstructionDlg";
        case App::SceneType::MainMenu:
            return "QuitConfirmMainMenuDlg";
        default:
            return std::nullopt;
    }
}

void PlayerEscController::Tick() {
    if (!engine::Input::Current().BackPressed()) return;
    auto dialog = DialogFor(_sceneType);
    // The toggle may be empty, since the installer passes an empty one when it has no factory, and
    // calling that would throw.
    if (dialog && _toggle) _toggle(*dialog);
}

}  // namespace Player
