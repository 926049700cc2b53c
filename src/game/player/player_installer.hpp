// Binds the player record of a scene, read afresh from the store, and outside start-up its controllers.
#pragma once
#include "engine/di/container.hpp"
#include "game/app/scene_type.hpp"

namespace Player {

struct PlayerInstaller {
    static constexpr const char* SAVE_KEY = "Player";

    // PlayerModel from the store (it re-reads the store if the cloud copy replaces the record while it
    // lives); unless `sceneType` is Bootstrap also PlayerController and PlayerEscController, made at start.
    static void Install(engine::Container& scene, App::SceneType sceneType);
};

}  // namespace Player
