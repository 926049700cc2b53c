// Composition of the UI: the project-wide repository, each scene's canvas, observer and repository, and the
// pointer factory.
#pragma once

namespace engine {
class Container;
class Scene;
}  // namespace engine

namespace Ui {

class UiStaticRepository;

class UiGlobalInstaller {
public:
    // Project: UiGlobalStaticRepository (single instance).
    static void Install(engine::Container& project);
};

class UiInstaller {
public:
    // Scene: the main canvas (the scene's first canvas, or a new object "Canvas"), UiObserver single, and the
    // scene's UiStaticRepository with the game's standard templates. Composes the project-wide repository for
    // this scene too, when there is one.
    static void Install(engine::Scene& scene, engine::Container& c);
    // The templates every scene has: the message panel and the flying prompt.
    static void AddStandardOrigins(UiStaticRepository& repository);
};

class PointersInstaller {
public:
    // Scene: PointerView::Factory.
    static void Install(engine::Scene& scene, engine::Container& c);
};

}  // namespace Ui
