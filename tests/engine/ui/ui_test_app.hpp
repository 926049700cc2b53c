// The shared scene runner with one probe object whose component runs the test's UI and tick code.
#pragma once
#include <functional>
#include <string>

#include "../../support/scene_runner.hpp"
#include "engine/core/clock.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/entity.hpp"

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
    explicit UiTestApp(const std::string& fontChars = {}, int width = support::kSmallWidth,
                       int height = support::kSmallHeight)
        : _runner([this](Scene& scene, Container&) { _probe = &scene.CreateEntity("probe").AddComponent<GuiProbe>(); },
                  support::SceneRunner::Options{width, height, fontChars, {}}) {}

    bool Ok() const { return _runner.Ok(); }
    Application& App() { return _runner.App(); }
    Scene& ActiveScene() { return _runner.Scene(); }
    GuiProbe& Probe() { return *_probe; }
    // The frame number the next Frame() call runs (script lines use it).
    int64_t NextFrame() const { return Time().FrameCount; }

    void Script(const std::string& text) { _runner.Script(text); }
    void Frames(int n) { _runner.Frames(n); }

private:
    GuiProbe* _probe = nullptr;
    support::SceneRunner _runner;
};

}  // namespace engine::test
