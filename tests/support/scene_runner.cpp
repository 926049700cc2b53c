/*
 * Sets up a headless, muted application around one scene composed by a test, and takes it down
 * again. The shorter constructors hand over to the one taking Options, which resets clock and
 * input, starts the application, binds the project classes and then loads the scene. Clock, input,
 * current scene manager and tweens are process-wide, so two runners should not be alive at once.
 */
#include "scene_runner.hpp"

#include "engine/core/clock.hpp"
#include "engine/core/log.hpp"
#include "engine/input/input.hpp"
#include "engine/input/input_script.hpp"
#include "engine/tween/tweens.hpp"
#include "engine/ui/ui.hpp"
#include "engine/ui/ui_theme.hpp"

namespace support {

SceneRunner::SceneRunner(Compose compose, int width, int height)
    : SceneRunner(std::move(compose), Options{width, height, {}, {}}) {}

SceneRunner::SceneRunner(Compose compose, ComposeProject composeProject, int width, int height)
    : SceneRunner(std::move(compose), Options{width, height, {}, std::move(composeProject)}) {}

SceneRunner::SceneRunner(Compose compose, Options options) : _project(std::make_unique<engine::Container>()) {
    engine::Log::SetQuiet(true);
    engine::Time() = engine::Clock{};  // script frames count from this application's first frame
    engine::Input::Current() = engine::Input{};
    engine::AppOptions app;
    app.Headless = true;
    app.Width = options.Width;
    app.Height = options.Height;
    app.Mute = true;
    _app = std::make_unique<engine::Application>(app);
    if (!options.FontCharacters.empty()) _app->SetFontCharacters(options.FontCharacters);
    std::string error;
    _ok = _app->Init(error);
    EXPECT_TRUE(_ok) << error;
    engine::ApplyGameTheme();
    // Project bindings come before the scene is loaded, so that the compose callback can already
    // rely on them.
    if (options.Project) options.Project(*_project);
    _scenes = std::make_unique<engine::SceneManager>(*_project);
    engine::SceneManager::SetCurrent(_scenes.get());
    _scenes->Register("test-scene", [compose = std::move(compose)](engine::Scene& s, engine::Container& c) {
        if (compose) compose(s, c);
    });
    _scenes->LoadNow("test-scene");
}

SceneRunner::~SceneRunner() {
    if (!_scenes) return;  // moved from
    // The scene is unloaded while the manager, the application and the project container all still
    // exist; the manager then goes before the two others.
    _scenes->Unload();
    engine::SceneManager::SetCurrent(nullptr);
    _scenes.reset();
    engine::Tweens::SetCurrent(nullptr);
    _app.reset();
    engine::Ui::Reset();
}

void SceneRunner::Script(const std::string& text) {
    std::string error;
    auto script = engine::InputScript::Parse(text, error);
    // A script that does not parse fails the test and returns, leaving the application's input
    // script as it was.
    ASSERT_TRUE(script.has_value()) << error;
    _app->SetInputScript(std::move(*script));
}

void SceneRunner::Reload() { _scenes->LoadNow("test-scene"); }

void SceneRunner::Frames(int n) {
    for (int i = 0; i < n; ++i) _app->Frame(*_scenes);
}

}  // namespace support
