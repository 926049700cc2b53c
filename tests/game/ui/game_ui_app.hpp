// A headless application running one scene composed by the test (installers, objects), with scripted input.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/app/application.hpp"
#include "engine/core/clock.hpp"
#include "engine/core/log.hpp"
#include "engine/di/container.hpp"
#include "engine/input/input.hpp"
#include "engine/input/input_script.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/tween/tweens.hpp"
#include "engine/ui/ui.hpp"
#include "engine/ui/ui_theme.hpp"

namespace game_ui_test {

// Starts an application without a window, loads one scene that the test's callback fills, and
// steps it frame by frame. Construction resets the global clock and input, starts the application,
// lets the test bind project-wide classes, then creates the scene manager and loads the scene.
// Input scripts and frame calls drive it from there, and the destructor clears the globals again
// so that the next test starts afresh.
class GameUiApp {
public:
    using Compose = std::function<void(engine::Scene&, engine::Container&)>;

    using ComposeProject = std::function<void(engine::Container&)>;

    explicit GameUiApp(Compose compose, int width = 1280, int height = 720)
        : GameUiApp(std::move(compose), ComposeProject{}, width, height) {}
    // `composeProject` binds the project-wide classes before the scene loads.
    GameUiApp(Compose compose, ComposeProject composeProject, int width = 1280, int height = 720) {
        engine::Log::SetQuiet(true);
        engine::Time() = engine::Clock{};
        engine::Input::Current() = engine::Input{};
        engine::AppOptions options;
        options.Headless = true;
        options.Width = width;
        options.Height = height;
        options.Mute = true;
        _app = std::make_unique<engine::Application>(options);
        std::string error;
        _ok = _app->Init(error);
        // An ASSERT cannot be used in a constructor, so a failed start is recorded here and kept
        // for Ok(), which lets the test stop itself.
        EXPECT_TRUE(_ok) << error;
        engine::ApplyGameTheme();
        if (composeProject) composeProject(_project);
        _scenes = std::make_unique<engine::SceneManager>(_project);
        engine::SceneManager::SetCurrent(_scenes.get());
        // The callback is captured by copy because it runs again on every reload, long after the
        // constructor's parameter has gone.
        _scenes->Register("game-ui", [compose](engine::Scene& s, engine::Container& c) {
            if (compose) compose(s, c);
        });
        _scenes->LoadNow("game-ui");
    }
    ~GameUiApp() {
        // The scene is unloaded while the application and the current scene manager still exist,
        // so its objects can use both as they go.
        _scenes->Unload();
        engine::SceneManager::SetCurrent(nullptr);
        _scenes.reset();
        engine::Tweens::SetCurrent(nullptr);
        _app.reset();
        engine::Ui::Reset();
    }

    bool Ok() const { return _ok; }
    engine::Application& App() { return *_app; }
    // Valid only while a scene is active. A reload composes the scene anew, so references taken
    // before it must be fetched again.
    engine::Scene& Scene() { return *_scenes->Active(); }
    engine::Container& Container() { return *_scenes->ActiveContainer(); }
    engine::Container& Project() { return _project; }

    void Script(const std::string& text) {
        std::string error;
        auto script = engine::InputScript::Parse(text, error);
        // A failed parse leaves only this function; the calling test carries on without the
        // script.
        ASSERT_TRUE(script.has_value()) << error;
        _app->SetInputScript(std::move(*script));
    }
    // Unloads the scene and composes it again.
    void Reload() { _scenes->LoadNow("game-ui"); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) _app->Frame(*_scenes);
    }
    // Headless frames are 1/60 s.
    void Seconds(float s) { Frames(int(s * 60.f + 0.5f)); }

private:
    bool _ok = false;
    std::unique_ptr<engine::Application> _app;
    // Declared before the scene manager, which is built on it, so the container is destroyed after
    // it.
    engine::Container _project;
    std::unique_ptr<engine::SceneManager> _scenes;
};

}  // namespace game_ui_test
