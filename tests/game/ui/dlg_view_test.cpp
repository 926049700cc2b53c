// The game's sliding dialogs: show and hide rules, the slide, and the object going inactive once hidden.
#include "game/ui/dlg_view.hpp"

#include <gtest/gtest.h>

#include "../../support/scene_runner.hpp"
#include "engine/scene/entity.hpp"
#include "engine/ui/ui_text.hpp"

namespace {

using support::SceneRunner;

// Records what a dialog reports while the tests open, close and toggle it over a number of frames.
// The helper creates the dialog inside the scene being composed, gives it a sized panel with a
// text, and subscribes to both of its events. The tests then compare the counters with the opened
// state, the active state and the panel's slide offset. Its callbacks capture the helper's own
// address, so it must stay in place and outlive the scene; each test therefore declares it before
// the runner.
struct Dlg {
    Ui::DlgView* view = nullptr;
    int shows = 0, hides = 0;
    // Show and hide events share this list, so it gives their order as well as the force flag each
    // one carried.
    std::vector<bool> forces;
    engine::Subscription s1, s2;
    void Make(engine::Scene& scene, Ui::DlgView::Options options = {}) {
        view = &scene.CreateEntity("Dlg").AddComponent<Ui::DlgView>(options);
        view->Panel().Size = {400, 300};
        view->Panel().Add<engine::UiText>("Hello");
        s1 = view->OnShow.Subscribe([this](bool f) {
            ++shows;
            forces.push_back(f);
        });
        s2 = view->OnHide.Subscribe([this](bool f) {
            ++hides;
            forces.push_back(f);
        });
    }
};

TEST(GameUiDlgView, StartsHiddenAndShowHideFollowTheOpenedState) {
    Dlg d;
    SceneRunner app([&](engine::Scene& s, engine::Container&) { d.Make(s); });
    ASSERT_TRUE(app.Ok());
    app.Frames(2);
    // Not opened on its first frame: hidden at once, object inactive.
    EXPECT_FALSE(d.view->IsOpened());
    EXPECT_FALSE(d.view->Owner().ActiveSelf());
    EXPECT_EQ(d.hides, 1);

    // Drops the hide raised by the first frame, so that the counts below cover only the calls made
    // by the test.
    d.hides = 0;
    d.forces.clear();
    d.view->Hide(false);  // closed already: nothing
    EXPECT_EQ(d.hides, 0);
    d.view->Hide(true);  // forced: raised again
    EXPECT_EQ(d.hides, 1);

    d.view->Show(false);
    EXPECT_TRUE(d.view->Owner().ActiveSelf());
    EXPECT_TRUE(d.view->IsOpened());
    EXPECT_TRUE(d.view->IsSliding());
    d.view->Show(false);  // opened already: nothing
    EXPECT_EQ(d.shows, 1);
    d.view->Show(true);
    EXPECT_EQ(d.shows, 2);
    // Hide(true), Show(false) and Show(true) got through, in that order; the unforced Hide while
    // closed and the repeated unforced Show left no entry.
    EXPECT_EQ(d.forces, (std::vector<bool>{true, false, true}));
}

TEST(GameUiDlgView, SlidesInOverTheAnimTimeAndDeactivatesWhenTheSlideOutEnds) {
    Dlg d;
    SceneRunner app([&](engine::Scene& s, engine::Container&) { d.Make(s); });
    ASSERT_TRUE(app.Ok());
    app.Frames(2);
    d.view->Show();
    app.Frames(3);
    // On its way down from above the screen.
    EXPECT_LT(d.view->Panel().SlideOffset.y, 0.f);
    app.Seconds(0.6f);
    EXPECT_FALSE(d.view->IsSliding());
    EXPECT_FLOAT_EQ(d.view->Panel().SlideOffset.y, 0.f);
    EXPECT_FALSE(d.view->Panel().Rect().Empty());

    // The dialog is open here, so the switch closes it. The opened state changes at once, while
    // the object stays active until the slide has ended.
    d.view->Switch();
    EXPECT_FALSE(d.view->IsOpened());
    app.Frames(3);
    EXPECT_TRUE(d.view->Owner().ActiveSelf());  // still sliding out
    // The offset was negative on the way in and is positive now: the panel comes from above and
    // leaves downward instead of going back the way it came.
    EXPECT_GT(d.view->Panel().SlideOffset.y, 0.f);
    app.Seconds(0.6f);
    EXPECT_FALSE(d.view->Owner().ActiveSelf());
}

TEST(GameUiDlgView, WithoutAnimationOrDeactivationShowingAndHidingAreImmediate) {
    {
        Dlg d;
        SceneRunner app([&](engine::Scene& s, engine::Container&) {
            d.Make(s, {.DeactivateOnHide = true, .Animate = false, .HideBtn = true, .DimBackground = false});
        });
        ASSERT_TRUE(app.Ok());
        app.Frames(2);
        d.view->Show();
        // No frame runs between showing, hiding and the checks, so both have to finish inside the
        // call itself.
        EXPECT_FALSE(d.view->IsSliding());
        d.view->Hide();
        EXPECT_FALSE(d.view->Owner().ActiveSelf());
    }
    Dlg kept;
    SceneRunner app2([&](engine::Scene& s, engine::Container&) {
        kept.Make(s, {.DeactivateOnHide = false, .Animate = true, .HideBtn = false, .DimBackground = false});
    });
    app2.Frames(2);
    // The hide of the first frame obeys the option too: the dialog is closed, yet its object stays
    // active.
    EXPECT_TRUE(kept.view->Owner().ActiveSelf());
    kept.view->Show();
    app2.Seconds(0.6f);
    kept.view->Hide();
    app2.Seconds(0.6f);
    EXPECT_TRUE(kept.view->Owner().ActiveSelf());
    EXPECT_FALSE(kept.view->IsOpened());
}

}  // namespace
