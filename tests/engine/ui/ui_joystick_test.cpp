// The on-screen stick: a drag gives a -1..1 vector and letting go centres it; each stick follows only the touch
// that began on it, so two thumbs drive two sticks at once.
#include "engine/ui/ui_joystick.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/input/input.hpp"
#include "engine/ui/ui_panel.hpp"
#include "ui_test_app.hpp"

namespace engine {
namespace {

using test::UiTestApp;

// Two sticks at the bottom corners of the 1280 × 720 screen, as a crane's controls have them.
struct Sticks {
    UiPanel left{UiAnchor::BottomLeft, {240, 240}, {20, -20}};
    UiPanel right{UiAnchor::BottomRight, {240, 240}, {-20, -20}};
    UiJoystick* move = nullptr;
    UiJoystick* lift = nullptr;
    explicit Sticks(UiJoystickAxes leftAxes = UiJoystickAxes::Horizontal) {
        for (UiPanel* p : {&left, &right}) {
            p->Background = false;
            p->Padding = {20, 20};
        }
        move = &left.Add<UiJoystick>(Input::Current(), leftAxes);
        lift = &right.Add<UiJoystick>(Input::Current(), UiJoystickAxes::Vertical);
    }
    void Draw() {
        left.Draw();
        right.Draw();
    }
};

std::string Line(int frame, const char* verb, Vec2 p) {
    return std::to_string(frame) + " " + verb + " " + std::to_string(p.x) + " " + std::to_string(p.y) + "\n";
}

TEST(UiJoystick, AMouseDragGivesTheKnobsShareOfItsTravelAndLettingGoCentresIt) {
    UiTestApp app({}, support::kLayoutWidth, support::kLayoutHeight);
    ASSERT_TRUE(app.Ok());
    Sticks ui(UiJoystickAxes::Both);
    app.Probe().Gui = [&] { ui.Draw(); };
    app.Frames(3);
    const UiRect r = ui.move->LastRect();
    ASSERT_FALSE(r.Empty());
    EXPECT_NEAR(r.Width(), 200, 0.5f);
    const float travel = r.Width() * 0.5f * UiJoystick::kTravel;
    const Vec2 c = r.Center();
    const int f = int(app.NextFrame());
    app.Script(Line(f, "down", c) + Line(f + 1, "move", c + Vec2{travel * 0.3f, 0}) +
               Line(f + 3, "move", c + Vec2{0, -travel * 0.5f}) +
               Line(f + 5, "move", c + Vec2{travel * 3, travel * 3}) + Line(f + 7, "move", {640, 100}) +
               Line(f + 9, "up", {640, 100}));
    app.Frames(2);
    EXPECT_TRUE(ui.move->Held());
    EXPECT_NEAR(ui.move->Horizontal(), 0.3f, 0.01f);
    EXPECT_NEAR(ui.move->Vertical(), 0, 0.01f);
    app.Frames(2);
    EXPECT_NEAR(ui.move->Vertical(), 0.5f, 0.01f) << "up the screen is up";
    app.Frames(2);
    EXPECT_NEAR(ui.move->Value().Magnitude(), 1, 0.01f) << "pulled far beyond the rim: full throw, no more";
    EXPECT_NEAR(ui.move->Horizontal(), 0.7071f, 0.01f);
    EXPECT_NEAR(ui.move->Vertical(), -0.7071f, 0.01f);
    app.Frames(2);
    EXPECT_TRUE(ui.move->Held()) << "the drag goes on outside the base";
    EXPECT_EQ(ui.lift->Vertical(), 0);
    app.Frames(2);
    EXPECT_FALSE(ui.move->Held());
    EXPECT_EQ(ui.move->Value(), Vec2{});
}

TEST(UiJoystick, EachStickFollowsTheTouchThatBeganOnItAndOnlyThatOne) {
    UiTestApp app({}, support::kLayoutWidth, support::kLayoutHeight);
    ASSERT_TRUE(app.Ok());
    Sticks ui;
    app.Probe().Gui = [&] { ui.Draw(); };
    app.Frames(3);
    const Vec2 mc = ui.move->LastRect().Center();
    const Vec2 lc = ui.lift->LastRect().Center();
    const float travel = ui.move->LastRect().Width() * 0.5f * UiJoystick::kTravel;
    // Touches as a phone reports them, fed in the frame's tick before the UI draws.
    std::function<void(Input&)> feed;
    app.Probe().OnTick = [&] {
        if (feed) feed(Input::Current());
        feed = nullptr;
    };
    auto step = [&](std::function<void(Input&)> f) {
        feed = std::move(f);
        app.Frames(1);
    };
    step([&](Input& in) {
        in.PointerDown(5, mc);
        in.PointerDown(9, lc);
    });
    step([&](Input& in) {
        in.PointerMove(5, mc + Vec2{-travel, -travel});  // the move stick has only its horizontal axis
        in.PointerMove(9, lc + Vec2{travel * 0.8f, -travel * 0.4f});
    });
    EXPECT_EQ(ui.move->TouchId(), 5);
    EXPECT_EQ(ui.lift->TouchId(), 9);
    EXPECT_NEAR(ui.move->Horizontal(), -1, 0.01f);
    EXPECT_EQ(ui.move->Vertical(), 0);
    EXPECT_NEAR(ui.lift->Vertical(), 0.4f, 0.01f);
    EXPECT_EQ(ui.lift->Horizontal(), 0);

    // The lift thumb sliding over the move stick does not take it; lifting the move thumb frees only that one.
    step([&](Input& in) {
        in.PointerMove(9, mc + Vec2{0, travel});
        in.PointerUp(5, mc);
    });
    EXPECT_FALSE(ui.move->Held());
    EXPECT_EQ(ui.move->Horizontal(), 0);
    EXPECT_TRUE(ui.lift->Held());
    EXPECT_LT(ui.lift->Vertical(), -0.99f) << "the lift thumb, now lower than its own stick's centre";
    // A new touch on the freed stick takes it while the lift thumb still holds the other.
    step([&](Input& in) { in.PointerDown(11, mc + Vec2{travel * 0.5f, 0}); });
    EXPECT_EQ(ui.move->TouchId(), 11);
    EXPECT_NEAR(ui.move->Horizontal(), 0.5f, 0.01f);

    // A touch that ends while its stick is hidden is let go of when the stick shows again.
    ui.right.Visible = false;
    step([&](Input& in) { in.PointerUp(9, mc); });
    ui.right.Visible = true;
    app.Frames(1);
    EXPECT_FALSE(ui.lift->Held());
    EXPECT_EQ(ui.lift->Vertical(), 0);
}

TEST(UiJoystick, ATouchThatBeganElsewhereNeverTakesItAndADisabledStickLetsGo) {
    UiTestApp app({}, support::kLayoutWidth, support::kLayoutHeight);
    ASSERT_TRUE(app.Ok());
    Sticks ui;
    ui.move->Diameter = 20;  // below a finger: raised to the touch minimum
    app.Probe().Gui = [&] { ui.Draw(); };
    app.Frames(3);
    EXPECT_GE(ui.move->LastRect().Width(), UiTheme::MinTouch);
    const Vec2 lc = ui.lift->LastRect().Center();
    const int f = int(app.NextFrame());
    app.Script(Line(f, "down", {640, 360}) + Line(f + 1, "move", lc) + Line(f + 2, "move", lc + Vec2{0, -40}) +
               Line(f + 3, "up", lc) + Line(f + 5, "down", lc) + Line(f + 6, "move", lc + Vec2{0, -40}));
    app.Frames(4);
    EXPECT_FALSE(ui.lift->Held()) << "a drag from the middle of the screen passing over the stick";
    app.Frames(3);
    EXPECT_TRUE(ui.lift->Held());
    EXPECT_GT(ui.lift->Vertical(), 0.3f);
    ui.lift->Enabled = false;
    app.Frames(1);
    EXPECT_FALSE(ui.lift->Held());
    EXPECT_EQ(ui.lift->Vertical(), 0);

    // A value shown from code moves the knob but is no drag.
    ui.lift->SetShownValue({0, 3});
    EXPECT_EQ(ui.lift->Vertical(), 0);
}

}  // namespace
}  // namespace engine
