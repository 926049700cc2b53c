// The back key (Escape): toggles the scene's pause or quit dialog.
#pragma once
#include <functional>
#include <optional>
#include <string>

#include "engine/di/lifecycle.hpp"
#include "game/app/scene_type.hpp"

namespace Player {

class PlayerEscController : public engine::ITickable {
public:
    // Shows the named dialog of the UI catalogue when it is hidden, hides it when it is shown.
    using ToggleDialog = std::function<void(const std::string& dialogName)>;

    PlayerEscController(App::SceneType sceneType, ToggleDialog toggle)
        : _sceneType(sceneType), _toggle(std::move(toggle)) {}

    void Tick() override;

    // "PauseManufactureDlg" in the garage, "PauseConstructionDlg" in a stage, "QuitConfirmMainMenuDlg" in the
    // main menu; none elsewhere.
    static std::optional<std::string> DialogFor(App::SceneType sceneType);

private:
    App::SceneType _sceneType;
    ToggleDialog _toggle;
};

}  // namespace Player
