// The whole game for one run: the store, the string tables, the window or headless surface, the project
// composition, the scenes, and the loop.
#pragma once
#include <memory>
#include <string>

#include "engine/app/app_options.hpp"
#include "engine/app/application.hpp"
#include "engine/di/container.hpp"
#include "engine/localization/localization.hpp"
#include "engine/prefs/instance_lock.hpp"
#include "engine/prefs/prefs.hpp"
#include "engine/scene/scene_manager.hpp"
#include "game/error/store_fault_model.hpp"

namespace App {

class Game {
public:
    explicit Game(engine::AppOptions options);
    ~Game();
    // Sets everything up and loads the first scene; false with `error` set when the game cannot start.
    bool Start(std::string& error);
    int Run();
    void Frame() { _app->Frame(*_scenes); }

    engine::Application& Application() { return *_app; }
    engine::SceneManager& Scenes() { return *_scenes; }
    engine::Container& Project() { return *_project; }

private:
    engine::AppOptions _options;
    // Held for the whole run, released last.
    std::unique_ptr<engine::InstanceLock> _instanceLock;
    std::unique_ptr<engine::Prefs> _prefs;
    std::unique_ptr<Error::StoreFaultModel> _storeFaults;
    std::unique_ptr<engine::Localization> _localization;
    std::unique_ptr<engine::Application> _app;
    std::unique_ptr<engine::Container> _project;
    std::unique_ptr<engine::SceneManager> _scenes;
};

}  // namespace App
