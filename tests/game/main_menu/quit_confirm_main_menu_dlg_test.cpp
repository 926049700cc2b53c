// The main menu's quit question: the back key opens and closes it, yes quits, no only closes it.
#include "game/main_menu/quit_confirm_main_menu_dlg.hpp"

#include <gtest/gtest.h>

#include "engine/core/clock.hpp"
#include "engine/input/input.hpp"
#include "engine/scene/entity.hpp"
#include "engine/scene/scene.hpp"
#include "game/player/player_esc_controller.hpp"

namespace {

// Drives the dialog through the key controller and its own buttons, with a counter in place of
// quitting, so each way of closing can be checked for whether it quits.
TEST(QuitConfirmMainMenuDlg, TheBackKeySwitchesItYesQuitsAndNoOnlyCloses) {
    engine::Time() = engine::Clock{};
    engine::Scene scene{"menu"};
    int quits = 0;
    auto& dlg =
        scene.CreateEntity("QuitConfirmMainMenuDlg").AddComponent<MainMenu::QuitConfirmMainMenuDlg>([&] { ++quits; });
    Player::PlayerEscController esc(App::SceneType::MainMenu, [&](const std::string& name) {
        EXPECT_EQ(name, "QuitConfirmMainMenuDlg");
        dlg.Switch();
    });
    engine::Input& in = engine::Input::Current();
    // A full press and release, each in its own input frame with a controller tick. Letting the
    // key go makes the next call a new press, and the last BeginFrame starts the button steps on a
    // fresh frame.
    auto back = [&] {
        in.BeginFrame();
        in.KeyDown(engine::Key::Escape);
        esc.Tick();
        in.BeginFrame();
        in.KeyUp(engine::Key::Escape);
        esc.Tick();
        in.BeginFrame();
    };

    back();
    EXPECT_TRUE(dlg.IsOpened());
    dlg.NoBtn().Press();
    EXPECT_FALSE(dlg.IsOpened());
    EXPECT_EQ(quits, 0);

    back();
    ASSERT_TRUE(dlg.IsOpened());
    back();
    EXPECT_FALSE(dlg.IsOpened()) << "the back key closes it again";
    EXPECT_EQ(quits, 0);

    // The count was still 0 after both earlier closings, so the 1 comes from yes alone.
    back();
    dlg.YesBtn().Press();
    EXPECT_EQ(quits, 1);
}

}  // namespace
