// Switches scenes by SceneType and tells the scene's loader each time a load starts.
#pragma once
#include <memory>

#include "engine/core/signal.hpp"
#include "engine/scene/scene_manager.hpp"
#include "game/app/scene_type.hpp"

namespace App {

class SceneModel {
public:
    explicit SceneModel(engine::SceneManager& scenes) : _scenes(scenes) {}
    void Load(SceneType sceneType);
    void Reload();
    engine::Signal<std::shared_ptr<engine::LoadOperation>> OnLoadSceneAsync;

private:
    engine::SceneManager& _scenes;
};

}  // namespace App
