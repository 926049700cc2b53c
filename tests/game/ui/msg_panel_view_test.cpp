// The message panel: slide in, stay, slide out and deactivate; restarts with a new message; a tap dismisses it.
#include "game/ui/msg_panel_view.hpp"

#include <gtest/gtest.h>

#include "../../support/scene_runner.hpp"
#include "engine/scene/entity.hpp"

namespace {

using support::SceneRunner;

TEST(GameUiMsgPanelView, SlidesInStaysFiveSecondsSlidesOutAndDeactivates) {
    Ui::MsgPanelView* panel = nullptr;
    SceneRunner app(
        [&](engine::Scene& s, engine::Container&) { panel = &s.CreateEntity("Msg").AddComponent<Ui::MsgPanelView>(); },
        support::kLayoutWidth, support::kLayoutHeight);
    ASSERT_TRUE(app.Ok());
    app.Frames(1);
    panel->ShowMsg("Not enough money");
    EXPECT_TRUE(panel->Owner().ActiveSelf());
    EXPECT_EQ(panel->Msg(), "Not enough money");
    app.Seconds(1.f);
    EXPECT_GT(panel->Visibility(), 0.f);
    EXPECT_LT(panel->Visibility(), 1.f);
    app.Seconds(1.5f);
    EXPECT_FLOAT_EQ(panel->Visibility(), 1.f);
    // In place: its top edge at the designed 20 px below the screen's top.
    EXPECT_NEAR(panel->Panel().Rect().Min.y, 20.f, 0.5f);
    app.Seconds(4.f);
    EXPECT_FLOAT_EQ(panel->Visibility(), 1.f);
    app.Seconds(3.f);
    EXPECT_FALSE(panel->Owner().ActiveSelf());
    EXPECT_FALSE(panel->IsAnimating());
}

TEST(GameUiMsgPanelView, ANewMessageWhileShowingRestartsTheSlideWithTheNewText) {
    Ui::MsgPanelView* panel = nullptr;
    SceneRunner app(
        [&](engine::Scene& s, engine::Container&) { panel = &s.CreateEntity("Msg").AddComponent<Ui::MsgPanelView>(); });
    ASSERT_TRUE(app.Ok());
    panel->ShowMsg("first");
    app.Seconds(6.f);  // shown and half-way through its stay
    panel->ShowMsg("second");
    EXPECT_EQ(panel->Msg(), "second");
    EXPECT_FLOAT_EQ(panel->Visibility(), 0.f);
    app.Seconds(3.f);  // the first message would be sliding out by now
    EXPECT_FLOAT_EQ(panel->Visibility(), 1.f);
    app.Seconds(6.f);
    EXPECT_TRUE(panel->Owner().ActiveSelf());
    app.Seconds(1.5f);
    EXPECT_FALSE(panel->Owner().ActiveSelf());
}

TEST(GameUiMsgPanelView, ATapOnThePanelSendsItAway) {
    Ui::MsgPanelView* panel = nullptr;
    SceneRunner app(
        [&](engine::Scene& s, engine::Container&) { panel = &s.CreateEntity("Msg").AddComponent<Ui::MsgPanelView>(); });
    ASSERT_TRUE(app.Ok());
    panel->ShowMsg("tap me");
    app.Seconds(2.5f);
    const engine::Vec2 c = panel->Panel().Rect().Center();
    const int f = int(engine::Time().FrameCount);
    app.Script(std::to_string(f + 1) + " down " + std::to_string(int(c.x)) + " " + std::to_string(int(c.y)) + "\n" +
               std::to_string(f + 3) + " up " + std::to_string(int(c.x)) + " " + std::to_string(int(c.y)) + "\n");
    app.Frames(5);
    EXPECT_LT(panel->Visibility(), 1.f);
    app.Seconds(2.1f);
    EXPECT_FALSE(panel->Owner().ActiveSelf());
}

}  // namespace
