// Installers of the scene compositions: what every scene binds, and the frame services of the playable scenes.
#pragma once
#include "engine/di/container.hpp"
#include "engine/scene/scene.hpp"
#include "game/app/scene_type.hpp"

namespace App {

struct ScenesInstaller {
    struct Settings {
        App::SceneType SceneType = App::SceneType::Undefined;
    };
    // Its Settings, SceneModel, SceneLoaderController (made at start) and the loading panel.
    static void Install(engine::Scene& scene, engine::Container& c, SceneType sceneType);
};

struct GameFrameInstaller {
    // AsyncProcessor on its own object named "AsyncProcessor", and GameFrameController.
    static void Install(engine::Scene& scene, engine::Container& c);
};

struct BootstrapInstaller {
    static void Install(engine::Container& c);
};

}  // namespace App
