// A headless application with one scene whose probe component runs the test's UI and tick code, a tween runner
// ticked every frame, and a scripted input.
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
#include "engine/scene/component.hpp"
#include "engine/scene/entity.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/tween/tweens.hpp"
#include "engine/ui/ui.hpp"
#include "engine/ui/ui_theme.hpp"

namespace engine::test {

class GuiProbe : public Component {
public:
    std::function<void()> Gui;
    std::function<void()> OnTick;
    void Tick(float) override {
        if (OnTick) OnTick();
    }
    void OnGui() override {
        if (Gui) Gui();
    }
};

class UiTestApp {
public:
    explicit UiTestApp(const std::string& fontChars = {}) {
        Log::SetQuiet(true);
        Time() = Clock{};  // script frames count from this application's first frame
        Input::Current() = Input{};
        AppOptions options;
        options.Headless = true;
        _app = std::make_unique<Application>(options);
        _app->SetFontCharacters(fontChars);
        std::string error;
        _ok = _app->Init(error);
        EXPECT_TRUE(_ok) << error;
        ApplyGameTheme();
        Tweens::SetCurrent(&_tweens);
        _tick = _app->OnAfterLateTick.Subscribe([this] { _tweens.Tick(Time().DeltaTime, Time().UnscaledDeltaTime); });
        _scenes = std::make_unique<SceneManager>(_project);
        _scenes->Register(
            "ui", [this](Scene& scene, Container&) { _probe = &scene.CreateEntity("probe").AddComponent<GuiProbe>(); });
        _scenes->LoadNow("ui");
    }
    ~UiTestApp() {
        _tick.Reset();
        _scenes.reset();
        Tweens::SetCurrent(nullptr);
        _app.reset();
        Ui::Reset();
    }

    bool Ok() const { return _ok; }
    Application& App() { return *_app; }
    Scene& ActiveScene() { return *_scenes->Active(); }
    GuiProbe& Probe() { return *_probe; }
    // The frame number the next Frame() call runs (script lines use it).
    int64_t NextFrame() const { return Time().FrameCount; }

    void Script(const std::string& text) {
        std::string error;
        auto script = InputScript::Parse(text, error);
        ASSERT_TRUE(script.has_value()) << error;
        _app->SetInputScript(std::move(*script));
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) _app->Frame(*_scenes);
    }

private:
    bool _ok = false;
    std::unique_ptr<Application> _app;
    Container _project;
    std::unique_ptr<SceneManager> _scenes;
    Tweens _tweens;
    Subscription _tick;
    GuiProbe* _probe = nullptr;
};

}  // namespace engine::test
