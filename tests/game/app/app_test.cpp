#include <gtest/gtest.h>

#include "engine/core/clock.hpp"
#include "game/app/game_frame_controller.hpp"
#include "game/app/scene_loader_view.hpp"

namespace {

TEST(GameFrameController, PausesOnceAndRestoresTheScaleFromBeforeTheFirstPause) {
    auto& clock = engine::Time();
    float saved = clock.TimeScale;
    clock.TimeScale = 0.5f;
    App::GameFrameController frame;
    frame.SetPause(true);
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
    const std::pair<float, float> cases[] = {{0.f, 0.f}, {0.45f, 0.5f}, {0.9f, 1.f}, {1.f, 1.f}, {-0.2f, 0.f}};
    for (auto [progress, bar] : cases) EXPECT_NEAR(App::SceneLoaderView::SliderValue(progress), bar, 1e-6f) << progress;
}

}  // namespace
