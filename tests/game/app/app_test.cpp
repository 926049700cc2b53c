/*
 * Checks pausing through the global time scale, and the loading screen's progress bar and cover.
 * The cover test runs a real scene headless, saves a screenshot and examines the pixels where a
 * button of that scene had been drawn.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "../../engine/render/headless_scene.hpp"
#include "../../support/scene_runner.hpp"
#include "../../support/temp_dir.hpp"
#include "engine/core/clock.hpp"
#include "engine/scene/entity.hpp"
#include "engine/ui/ui_button.hpp"
#include "engine/ui/ui_panel.hpp"
#include "game/app/game_frame_controller.hpp"
#include "game/app/scene_loader_view.hpp"

namespace {

TEST(GameFrameController, PausesOnceAndRestoresTheScaleFromBeforeTheFirstPause) {
    auto& clock = engine::Time();
    // The clock is shared by the whole process, so its scale is put back at the end for later
    // tests.
    float saved = clock.TimeScale;
    clock.TimeScale = 0.5f;
    App::GameFrameController frame;
    frame.SetPause(true);
    // If this call stored the scale again it would store 0, and the game would stay frozen after
    // the pause.
    frame.SetPause(true);  // no change the second time
    EXPECT_TRUE(frame.IsPaused());
    EXPECT_EQ(clock.TimeScale, 0.f);
    clock.TimeScale = 3.f;  // something changes the scale while paused
    frame.SetPause(false);
    EXPECT_EQ(clock.TimeScale, 0.5f);
    frame.SwitchPause();
    EXPECT_EQ(clock.TimeScale, 0.f);
    frame.SwitchPause();
    EXPECT_EQ(clock.TimeScale, 0.5f);
    clock.TimeScale = saved;
}

TEST(SceneLoaderView, BarIsProgressOverNineTenthsAndStaysFull) {
    // Progress is divided by 0.9 and kept within 0 to 1: 0.45 gives 0.5, and 1 would give about
    // 1.11 but stays at 1.
    const std::pair<float, float> cases[] = {{0.f, 0.f}, {0.45f, 0.5f}, {0.9f, 1.f}, {1.f, 1.f}, {-0.2f, 0.f}};
    for (auto [progress, bar] : cases) EXPECT_NEAR(App::SceneLoaderView::SliderValue(progress), bar, 1e-6f) << progress;
}

// A button of the scene that is leaving, where the loading label stands.
class LeavingButton : public engine::Component {
public:
    LeavingButton() : _panel(engine::UiAnchor::Center, {300, 64}, {0, 40}) {
        // Without padding the button fills its 300 × 64 panel, so the panel's rectangle is also
        // the button's.
        _panel.Padding = {0, 0};
        _panel.Add<engine::UiButton>("Garage").Size = {300, 64};
    }
    void OnGui() override { _panel.Draw(); }
    engine::UiRect Rect() const { return _panel.Rect(); }

private:
    engine::UiPanel _panel;
};

TEST(SceneLoaderView, TheLoadingScreenHidesTheLeavingScenesButtons) {
    LeavingButton* button = nullptr;
    App::SceneLoaderView* loader = nullptr;
    support::SceneRunner app(
        [&](engine::Scene& s, engine::Container&) {
            button = &s.CreateEntity("Menu").AddComponent<LeavingButton>();
            loader = &s.CreateEntity("SceneLoaderView").AddComponent<App::SceneLoaderView>();
        },
        support::kLayoutWidth, support::kLayoutHeight);
    ASSERT_TRUE(app.Ok());
    app.Frames(2);
    const engine::UiRect r = button->Rect();
    // The panel has been drawn by now. An empty rectangle would leave the loops below without
    // pixels to compare.
    ASSERT_FALSE(r.Empty());
    loader->Show(nullptr);
    app.Frames(2);
    support::TempDir shots("loading");
    ASSERT_TRUE(app.App().SaveScreenshot((shots / "loading.png").string()));
    engine::PngPixels png;
    ASSERT_TRUE(png.Load(shots / "loading.png"));
    // Only the dark cover and the light label show there, and the blend of the two at the letters' edges:
    // nothing of the button, however faint.
    const engine::Rgb cover{16, 20, 28}, label{245, 242, 230};
    int other = 0, light = 0;
    for (int y = int(r.Min.y); y < int(r.Max.y); ++y)
        for (int x = int(r.Min.x); x < int(r.Max.x); ++x) {
            const engine::Rgb c = png.At(x, y);
            // Red tells how far a pixel lies between cover and label, and green and blue must
            // match that mix. A red of 130 gives t ≈ 0.50, so green near 130.5 and blue near 128.6
            // are expected; more than 8 off counts as foreign.
            const float t = std::clamp(float(c.r - cover.r) / float(label.r - cover.r), 0.f, 1.f);
            const float g = float(cover.g) + t * float(label.g - cover.g);
            const float b = float(cover.b) + t * float(label.b - cover.b);
            other += std::abs(float(c.g) - g) > 8 || std::abs(float(c.b) - b) > 8;
            // Counts nearly pure label pixels, from a red of 200 up, to prove that the label
            // really overlaps the checked area.
            light += t > 0.8f;
        }
    EXPECT_EQ(other, 0);
    EXPECT_GT(light, 0) << "the label stands over where the button was";
}

}  // namespace
