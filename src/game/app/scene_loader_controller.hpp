// Shows the loading panel whenever this scene starts loading another.
#pragma once
#include "engine/core/signal.hpp"
#include "engine/di/lifecycle.hpp"
#include "game/app/scene_loader_view.hpp"
#include "game/app/scene_model.hpp"

namespace App {

class SceneLoaderController : public engine::IDisposable {
public:
    SceneLoaderController(SceneModel& sceneModel, SceneLoaderView& view);
    void Dispose() override { _onLoad.Reset(); }

private:
    SceneLoaderView& _view;
    engine::Subscription _onLoad;
};

}  // namespace App
