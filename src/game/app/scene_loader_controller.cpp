/*
 * Hands each started load to the loading view, from construction until Dispose drops the
 * subscription.
 */
#include "game/app/scene_loader_controller.hpp"

namespace App {

SceneLoaderController::SceneLoaderController(SceneModel& sceneModel, SceneLoaderView& view) : _view(view) {
    _onLoad =
        sceneModel.OnLoadSceneAsync.Subscribe([this](std::shared_ptr<engine::LoadOperation> op) { _view.Show(op); });
}

}  // namespace App
