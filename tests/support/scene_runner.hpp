// A headless application running one scene composed by the test (installers, objects), with scripted input.
// Tests that do not look at pixels run at the small default size: the software rasteriser's cost grows with
// the window, and the sanitizer build pays it on every frame. Pixel and layout tests name their size.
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

namespace support {

inline constexpr int kSmallWidth = 320, kSmallHeight = 180;
// The window the layout tests' screen positions were measured in, and the pixel tests' size.
inline constexpr int kLayoutWidth = 1280, kLayoutHeight = 720;

class SceneRunner {
public:
    using Compose = std::function<void(engine::Scene&, engine::Container&)>;
    using ComposeProject = std::function<void(engine::Container&)>;

    struct Options {
        int Width = kSmallWidth;
        int Height = kSmallHeight;
        std::string FontCharacters;  // characters beyond Latin the fonts must hold (Chinese texts)
        ComposeProject Project;      // binds the project-wide classes before the scene loads
    };

    explicit SceneRunner(Compose compose, int width = kSmallWidth, int height = kSmallHeight);
    SceneRunner(Compose compose, ComposeProject composeProject, int width = kSmallWidth, int height = kSmallHeight);
    SceneRunner(Compose compose, Options options);
    ~SceneRunner();
    SceneRunner(SceneRunner&&) = default;

    bool Ok() const { return _ok; }
    engine::Application& App() { return *_app; }
    engine::Scene& Scene() { return *_scenes->Active(); }
    engine::Container& Container() { return *_scenes->ActiveContainer(); }
    engine::Container& Project() { return *_project; }

    void Script(const std::string& text);
    // Unloads the scene and composes it again.
    void Reload();
    void Frames(int n);
    // Headless frames are 1/60 s.
    void Seconds(float s) { Frames(int(s * 60.f + 0.5f)); }

private:
    bool _ok = false;
    std::unique_ptr<engine::Application> _app;
    std::unique_ptr<engine::Container> _project;
    std::unique_ptr<engine::SceneManager> _scenes;
};

}  // namespace support
