/*
 * Registers the UI services at project and scene level. Templates are added to a repository once,
 * when it is made, while composing happens anew for each scene. The canvas is settled first
 * because both repositories are composed on it. The project-wide repository therefore outlives a
 * scene but creates its views in the one composed last.
 */
#include "game/ui/ui_installer.hpp"

#include "engine/di/container.hpp"
#include "engine/scene/entity.hpp"
#include "engine/scene/scene.hpp"
#include "game/ui/flying_prompt_view.hpp"
#include "game/ui/msg_panel_view.hpp"
#include "game/ui/pointer_view.hpp"
#include "game/ui/ui_canvas_view.hpp"
#include "game/ui/ui_observer.hpp"
#include "game/ui/ui_static_repository.hpp"

namespace Ui {

void UiGlobalInstaller::Install(engine::Container& project) {
    auto repository = std::make_shared<UiGlobalStaticRepository>();
    UiInstaller::AddStandardOrigins(*repository);
    // Bound under its derived type, which keeps it apart from the UiStaticRepository that each
    // scene binds for itself.
    project.BindInstance<UiGlobalStaticRepository>(repository);
}

void UiInstaller::AddStandardOrigins(UiStaticRepository& repository) {
    repository.AddOrigin<MsgPanelView>(
        "MsgPanel", [](engine::Entity& root, engine::Container&, const UiArgs&) { root.AddComponent<MsgPanelView>(); });
    repository.AddOrigin<FlyingPromptView>("FlyingPrompt",
                                           [](engine::Entity& root, engine::Container&, const UiArgs& args) {
                                               auto& view = root.AddComponent<FlyingPromptView>();
                                               // Settings are expected as argument 0. Without them
                                               // the view is still added, but Construct is not
                                               // called.
                                               if (const auto* settings = UiArg<FlyingPromptView::Settings>(args))
                                                   view.Construct(*settings);
                                           });
}

void UiInstaller::Install(engine::Scene& scene, engine::Container& c) {
    UiCanvasView* canvas = scene.FindFirst<UiCanvasView>(true);
    // The search includes inactive objects, so a hidden canvas is reused and no second one is
    // made.
    if (!canvas) canvas = &scene.CreateEntity("Canvas").AddComponent<UiCanvasView>();
    c.BindInstance<UiCanvasView>(*canvas);
    c.BindSingle<UiObserver>();
    auto repository = std::make_shared<UiStaticRepository>();
    AddStandardOrigins(*repository);
    repository->Compose(scene, c, &canvas->Owner());
    c.BindInstance<UiStaticRepository>(repository);
    // The shared repository is given this scene's container, so its builders resolve collaborators
    // from the scene and not from the project.
    if (auto* global = c.TryResolve<UiGlobalStaticRepository>()) global->Compose(scene, c, &canvas->Owner());
}

void PointersInstaller::Install(engine::Scene& scene, engine::Container& c) {
    // The factory keeps a reference to the scene, so it must not be used after that scene is gone.
    c.BindInstance<PointerView::Factory>(std::make_shared<PointerView::Factory>(scene));
}

}  // namespace Ui
