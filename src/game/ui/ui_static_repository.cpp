/*
 * Creates views from templates inside the composed scene and maintains the cache that the header's
 * Get and Find fill. Compose has to come first, since Create needs its scene and container.
 * Parents are found or made on demand, so a canvas destroyed while the scene runs is replaced at
 * the next use.
 */
#include "game/ui/ui_static_repository.hpp"

#include "engine/di/container.hpp"
#include "game/ui/ui_canvas_view.hpp"

namespace Ui {

void UiStaticRepository::Compose(engine::Scene& scene, engine::Container& container, engine::Entity* mainCanvas) {
    // Besides views of an earlier scene, this drops the null results that Find stores when it is
    // called before any scene is set.
    if (!_cache.empty()) {
        engine::Log::Info("We have some garbage here: {0}", _cache.size());
        _cache.clear();
    }
    _scene = &scene;
    _container = &container;
    _mainCanvas = mainCanvas;
    // Cached views die with their objects; the cache must never hand out a destroyed one.
    _onDestroying = scene.OnEntityDestroying.Subscribe([this](engine::Entity& e) { Forget(e); });
}

void UiStaticRepository::Forget(engine::Entity& destroyed) {
    if (_mainCanvas == &destroyed) _mainCanvas = nullptr;
    // One view can be cached under several types, for example by Find with a base class and by Get
    // with its own type, so the whole map is swept. Null entries are remembered misses without an
    // owner and stay.
    std::erase_if(_cache,
                  [&destroyed](const auto& entry) { return entry.second && &entry.second->Owner() == &destroyed; });
}

engine::Entity* UiStaticRepository::MainCanvas() {
    if (_mainCanvas && !_mainCanvas->IsDestroying()) return _mainCanvas;
    _mainCanvas = nullptr;
    if (!_scene) return nullptr;
    if (auto* canvas = _scene->FindFirst<UiCanvasView>(true)) {
        _mainCanvas = &canvas->Owner();
    } else {
        // A scene without a canvas still shows its messages: make one.
        _mainCanvas = &_scene->CreateEntity("Canvas");
        _mainCanvas->AddComponent<UiCanvasView>();
    }
    return _mainCanvas;
}

engine::Entity* UiStaticRepository::WorldUisParent() {
    if (!_scene) return nullptr;
    if (auto* existing = _scene->FindRoot(kWorldUisParent); existing && !existing->IsDestroying()) return existing;
    return &_scene->CreateEntity(kWorldUisParent);
}

engine::Component* UiStaticRepository::Create(const UiTemplate& origin, const UiArgs& args, UiLocation location) {
    if (!_scene || !_container) {
        engine::Log::Error("{0} has no scene to create {1} in", _name, origin.Name);
        return nullptr;
    }
    // Both lookups return null only without a scene, which is ruled out above, so the parent needs
    // no check.
    engine::Entity* parent = location == UiLocation::World ? WorldUisParent() : MainCanvas();
    engine::Entity& root = parent->CreateChild(origin.Name);
    origin.Build(root, *_container, args);
    for (auto& c : root.Components()) {
        const engine::Component& component = *c;
        // typeid on the reference gives the run-time type, so only the template's exact type
        // matches, whatever other components the builder added.
        if (std::type_index(typeid(component)) == origin.Type) return c.get();
    }
    engine::Log::Error("Template {0} did not make its view", origin.Name);
    // The unfinished root is removed so that a failed template leaves no stray object behind.
    root.Destroy();
    return nullptr;
}

void UiStaticRepository::AttachToMainCanvas(engine::Entity& object) {
    // The canvas is skipped because it cannot become its own child.
    if (engine::Entity* canvas = MainCanvas(); canvas && &object != canvas) object.SetParent(canvas, false);
}

}  // namespace Ui
