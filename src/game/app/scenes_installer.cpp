/*
 * Fills a scene's container with the bindings its controllers are made from. ScenesInstaller binds
 * the SceneModel that BootstrapInstaller's controller also resolves, so a bootstrap scene needs
 * both. Component instances are created on their entities first and then bound, while the lambdas
 * resolve their dependencies when the container runs them.
 */
#include "game/app/scenes_installer.hpp"

#include "game/app/async_processor.hpp"
#include "game/app/bootstrap_controller.hpp"
#include "game/app/game_frame_controller.hpp"
#include "game/app/scene_loader_controller.hpp"

namespace App {

void ScenesInstaller::Install(engine::Scene& scene, engine::Container& c, SceneType sceneType) {
    c.BindInstance<Settings>(std::make_shared<Settings>(Settings{sceneType}));
    c.BindSingle<SceneModel>(
        [](engine::Container& c) { return std::make_shared<SceneModel>(c.Resolve<engine::SceneManager>()); });
    auto& loaderObject = scene.CreateEntity("SceneLoaderView");
    auto& view = loaderObject.AddComponent<SceneLoaderView>();
    c.BindInstance<SceneLoaderView>(view);
    // Nothing here resolves the controller by hand; NonLazy has it made without a request.
    c.BindSingle<SceneLoaderController>([](engine::Container& c) {
         return std::make_shared<SceneLoaderController>(c.Resolve<SceneModel>(), c.Resolve<SceneLoaderView>());
     }).NonLazy();
}

void GameFrameInstaller::Install(engine::Scene& scene, engine::Container& c) {
    auto& processor = scene.CreateEntity("AsyncProcessor").AddComponent<AsyncProcessor>();
    c.BindInstance<AsyncProcessor>(processor);
    c.BindSingle<GameFrameController>();
}

// PlayerModel and PlayGamesController are not bound by these installers, so the container must get
// them elsewhere.
void BootstrapInstaller::Install(engine::Container& c) {
    c.BindSingle<BootstrapController>([](engine::Container& c) {
         return std::make_shared<BootstrapController>(c.Resolve<Player::PlayerModel>(), c.Resolve<SceneModel>(),
                                                      c.Resolve<PlayGames::PlayGamesController>());
     }).NonLazy();
}

}  // namespace App
