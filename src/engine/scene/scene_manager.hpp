// Named scenes built from their installers, loaded asynchronously with a progress value, and reloaded.
// The project composition lives for the whole run; each scene composition is built when its scene activates:
// bindings, then creation of what is made at start, then Initialize; it is disposed when the scene unloads.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/signal.hpp"
#include "engine/di/container.hpp"
#include "engine/scene/scene.hpp"

namespace engine {

// The running load, as the engine reports it: progress stops at 0.9 until the scene activates.
class LoadOperation {
public:
    explicit LoadOperation(std::string scene) : _scene(std::move(scene)) {}
    float Progress() const { return _progress; }
    bool IsDone() const { return _done; }
    const std::string& SceneName() const { return _scene; }

private:
    friend class SceneManager;
    std::string _scene;
    float _progress = 0;
    bool _done = false;
};

class SceneManager {
public:
    using Installer = std::function<void(Scene&, Container&)>;

    explicit SceneManager(Container& project) : _project(project) {}
    ~SceneManager();

    void Register(const std::string& name, Installer install);
    bool Has(const std::string& name) const;
    int BuildIndex(const std::string& name) const;

    // Starts loading `name` (replacing the current scene over the next frames). Unknown names log an error
    // and give nothing.
    std::shared_ptr<LoadOperation> LoadAsync(const std::string& name);
    std::shared_ptr<LoadOperation> ReloadActive();
    // Loads at once (start-up and tests).
    void LoadNow(const std::string& name);

    // Advances the pending load; called once per frame by the application.
    void Update();

    Scene* Active() const { return _active.get(); }
    Container* ActiveContainer() const { return _activeContainer.get(); }
    Container& Project() { return _project; }
    const std::string& ActiveName() const { return _activeName; }
    bool Loading() const { return static_cast<bool>(_pending); }
    void Unload();

    // How many frames a load takes before the scene activates (a real load takes time; the bar shows it).
    int LoadFrames = 10;

    Signal<Scene&, Container&> OnSceneLoaded;

    static SceneManager* Current();
    static void SetCurrent(SceneManager* m);

private:
    void Activate(const std::string& name);
    struct Entry {
        std::string name;
        Installer install;
    };
    Container& _project;
    std::vector<Entry> _scenes;
    std::unique_ptr<Scene> _active;
    std::unique_ptr<Container> _activeContainer;
    std::string _activeName;
    std::shared_ptr<LoadOperation> _pending;
    int _pendingFrames = 0;
    bool _projectInitialized = false;
};

}  // namespace engine
