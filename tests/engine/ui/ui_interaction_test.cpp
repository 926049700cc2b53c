// Taps reaching buttons through the application's scripted input, and "is the pointer over UI".
#include <gtest/gtest.h>

#include <map>

#include "engine/ui/ui_button.hpp"
#include "engine/ui/ui_panel.hpp"
#include "engine/ui/ui_text.hpp"
#include "ui_test_app.hpp"

namespace engine {
namespace {

using test::UiTestApp;

// A 400 × 300 panel in the middle of the 1280 × 720 screen, (440, 210)–(840, 510), with one button.
struct ButtonScene {
    UiPanel panel{UiAnchor::Center, {400, 300}};
    UiButton* button = nullptr;
    int presses = 0;
    ButtonScene() {
        panel.Add<UiText>("Ready?", UiFont::Title).Align = UiAlign::Center;
        button = &panel.Add<UiButton>("Start", [this] { ++presses; });
        button->Size = {240, 64};
        button->Align = UiAlign::Center;
    }
};

TEST(UiButtonTap, ScriptedTapsReachTheCallbackOnlyWhenTheyBeginAndEndOnTheButton) {
    struct Case {
        const char* name;
        // %d placeholders: filled with the button centre
        std::string script;
        int presses;
    };
    // Frames are relative to frame 10, after the panel has been drawn (ImGui hit-tests last frame's windows).
    const Case cases[] = {
        {"press and release on later frames", "10 down CX CY\n12 up CX CY\n", 1},
        {"press and release within one frame", "10 down CX CY\n10 up CX CY\n", 1},
        {"two taps", "10 down CX CY\n11 up CX CY\n14 down CX CY\n15 up CX CY\n", 2},
        {"released away from the button", "10 down CX CY\n11 move 1200 50\n12 up 1200 50\n", 0},
        {"pressed away, released on it", "10 down 1200 50\n11 move CX CY\n12 up CX CY\n", 0},
        {"tap on the panel beside the button", "10 down 450 220\n11 up 450 220\n", 0},
    };
    for (const auto& c : cases) {
        UiTestApp app;
        ASSERT_TRUE(app.Ok());
        ButtonScene ui;
        app.Probe().Gui = [&] { ui.panel.Draw(); };
        app.Frames(5);  // lay out once to learn where the button is
        ASSERT_FALSE(ui.button->LastRect().Empty());
        const Vec2 centre = ui.button->LastRect().Center();
        EXPECT_TRUE(ui.panel.Rect().Contains(centre));

        std::string script = c.script;
        for (auto [key, value] : {std::pair{"CX", centre.x}, std::pair{"CY", centre.y}})
            for (size_t at; (at = script.find(key)) != std::string::npos;)
                script.replace(at, 2, std::to_string(int(value)));
        app.Script(script);
        app.Frames(20);
        EXPECT_EQ(ui.presses, c.presses) << c.name;
    }
}

TEST(UiButtonTap, ButtonsAreAtLeastATouchTargetAndDisabledOnesIgnoreTaps) {
    UiTestApp app({}, support::kLayoutWidth, support::kLayoutHeight);
    ASSERT_TRUE(app.Ok());
    UiPanel panel{UiAnchor::Center, {500, 300}};
    int presses = 0;
    auto& tiny = panel.Add<UiButton>("x", [&] { ++presses; });
    tiny.Size = {10, 10};
    tiny.Enabled = false;
    app.Probe().Gui = [&] { panel.Draw(); };
    app.Frames(3);
    EXPECT_GE(tiny.LastRect().Width(), UiTheme::MinTouch);
    EXPECT_GE(tiny.LastRect().Height(), UiTheme::MinTouch);
    const Vec2 c = tiny.LastRect().Center();
    app.Script("4 down " + std::to_string(int(c.x)) + " " + std::to_string(int(c.y)) + "\n5 up " +
               std::to_string(int(c.x)) + " " + std::to_string(int(c.y)) + "\n");
    app.Frames(5);
    EXPECT_EQ(presses, 0);
    tiny.Enabled = true;
    app.Script("10 down " + std::to_string(int(c.x)) + " " + std::to_string(int(c.y)) + "\n11 up " +
               std::to_string(int(c.x)) + " " + std::to_string(int(c.y)) + "\n");
    app.Frames(5);
    EXPECT_EQ(presses, 1);
}

TEST(UiPointer, IsOverUiOnlyOverPanelsThatTakeThePointerFromTheFrameATouchBegins) {
    UiTestApp app({}, support::kLayoutWidth, support::kLayoutHeight);
    ASSERT_TRUE(app.Ok());
    UiPanel panel{UiAnchor::Center, {400, 300}};             // (440, 210)–(840, 510)
    UiPanel label{UiAnchor::TopLeft, {300, 100}, {20, 20}};  // lets taps through
    label.BlocksPointer = false;
    label.Add<UiText>("Money 1 250");
    bool panelShown = true;
    app.Probe().Gui = [&] {
        if (panelShown) panel.Draw();
        label.Draw();
    };
    std::map<int64_t, bool> over;
    app.Script(
        "3 move 640 360\n"  // over the panel
        "6 move 100 100\n"  // over the label only
        "9 down 700 400\n"  // a touch begins on the panel: that very frame counts
        "10 up 700 400\n"
        "12 down 20 700\n"  // a touch on the world
        "13 up 20 700\n"
        "15 move 450 220\n"    // inside the panel's corner
        "18 move 640 360\n");  // the panel is no longer drawn from frame 16
    // FrameCount in Tick is one more than the script frame (the clock has advanced by then).
    app.Probe().OnTick = [&] {
        over[Time().FrameCount - 1] = Ui::IsPointerOverUi();
        if (Time().FrameCount - 1 == 16) panelShown = false;
    };
    app.Frames(22);
    const std::pair<int64_t, bool> expected[] = {{3, true},   {4, true},  {6, false},  {9, true},  {10, true},
                                                 {12, false}, {15, true}, {19, false}, {20, false}};
    for (auto [frame, value] : expected) EXPECT_EQ(over[frame], value) << "frame " << frame;
    EXPECT_FALSE(Ui::IsPointerOverUi({5, 5}));
    EXPECT_FALSE(Ui::IsPointerOverUi({100, 100}));
}

}  // namespace
}  // namespace engine
