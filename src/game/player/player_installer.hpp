// Binds the player record of a scene, read afresh from the store, and outside start-up its controllers.
#pragma once
#include <functional>
#include <string>
#include "engine/di/container.hpp"
#include "game/app/scene_type.hpp"

namespace Player {

struct PlayerInstaller {
    static constexpr const char* SAVE_KEY = "Player";

    // PlayerModel from the store (it re-reads the store if the cloud copy replaces the record while it
    // lives); unless `sceneType` is Bootstrap also PlayerController and PlayerEscController, made at start.
    // `escToggle` makes what the back key switches (the scene's pause dialog); it is asked when the controller is
    // made, so it may look up what later installers bind.
    using EscToggleFactory = std::function<std::function<void(const std::string&)>(engine::Container&)>;
    static void Install(engine::Container& scene, App::SceneType sceneType, EscToggleFactory escToggle = {});
};

}  // namespace Player
