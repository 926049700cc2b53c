/*
 * Listeners hear of a load only when the scene manager returns an operation for it.
 */
#include "game/app/scene_model.hpp"

namespace App {

void SceneModel::Load(SceneType sceneType) {
    if (auto op = _scenes.LoadAsync(SceneName(sceneType))) OnLoadSceneAsync(op);
}

void SceneModel::Reload() {
    if (auto op = _scenes.ReloadActive()) OnLoadSceneAsync(op);
}

}  // namespace App
