// Binds the player record of a scene.
#pragma once
#include "engine/di/container.hpp"
#include "game/app/scene_type.hpp"

namespace Player {

struct PlayerInstaller {
    static void Install(engine::Container& scene, App::SceneType sceneType);
};

}  // namespace Player
