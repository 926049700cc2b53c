// The message panel: slide in, stay, slide out and deactivate; restarts with a new message; a tap dismisses it;
// it keeps clear of the controls at the top of the screen.
#include "game/ui/msg_panel_view.hpp"

#include <gtest/gtest.h>

#include "../../support/scene_runner.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/entity.hpp"
#include "engine/ui/ui_panel.hpp"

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

// A control standing on the screen: a panel that takes the pointer.
class ControlView : public engine::Component {
public:
    ControlView(engine::UiAnchor anchor, engine::Vec2 size, engine::Vec2 offset) : _panel(anchor, size, offset) {}
    void OnGui() override { _panel.Draw(); }
    engine::UiRect Rect() const { return _panel.Rect(); }

private:
    engine::UiPanel _panel;
};

bool Overlap(const engine::UiRect& a, const engine::UiRect& b) {
    return a.Min.x < b.Max.x && b.Min.x < a.Max.x && a.Min.y < b.Max.y && b.Min.y < a.Max.y;
}

TEST(GameUiMsgPanelView, ItNeverCoversAControlAtTheTopOfTheScreen) {
    struct Control {
        engine::UiAnchor Anchor;
        engine::Vec2 Size, Offset;
    };
    const Control pause{engine::UiAnchor::TopLeft, {64, 64}, {16, 16}};
    const Control parts{engine::UiAnchor::TopRight, {300, 690}, {-16, 16}};  // a list with its up arrow on top
    const Control below{engine::UiAnchor::Bottom, {600, 80}, {0, -20}};      // not in the banner's band
    const struct {
        const char* Name;
        std::vector<Control> Controls;
        int Width, Height;
        float ExpectedWidth;  // screen pixels
    } cases[] = {
        // Half the reference size (the layout scales with the window; small windows draw fast).
        {"nothing in the way", {below}, 640, 360, 380},
        {"pause button and parts panel", {pause, parts, below}, 640, 360, 380},
        {"a list too wide to pass it centred",
         {pause, {engine::UiAnchor::TopRight, {500, 690}, {-16, 16}}},
         640,
         360,
         330},
        {"a window of another shape", {pause, parts}, 400, 300, 237.5f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Ui::MsgPanelView* panel = nullptr;
        std::vector<ControlView*> controls;
        SceneRunner app(
            [&](engine::Scene& s, engine::Container&) {
                for (const Control& k : c.Controls)
                    controls.push_back(
                        &s.CreateEntity("Control").AddComponent<ControlView>(k.Anchor, k.Size, k.Offset));
                panel = &s.CreateEntity("Msg").AddComponent<Ui::MsgPanelView>();
            },
            c.Width, c.Height);
        ASSERT_TRUE(app.Ok());
        app.Frames(1);
        panel->ShowMsg("A message long enough to need most of the banner's width at the top");
        // Every frame of the slide, not only the shown place.
        for (int frame = 0; frame < 125; ++frame) {
            app.Frames(1);
            const engine::UiRect r = panel->Panel().Rect();
            if (r.Empty()) continue;
            for (const ControlView* k : controls) ASSERT_FALSE(Overlap(r, k->Rect())) << "frame " << frame;
        }
        const engine::UiRect r = panel->Panel().Rect();
        EXPECT_NEAR(r.Min.y, 20.f * engine::Ui::ScaleFactor(), 0.5f);  // still at the top
        EXPECT_NEAR(r.Width(), c.ExpectedWidth, 0.5f);
    }
}

}  // namespace
