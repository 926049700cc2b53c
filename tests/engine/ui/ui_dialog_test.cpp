// Dialogs sliding in and out with tweens, and their show/hide rules.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/ui/ui_dialog.hpp"
#include "engine/ui/ui_text.hpp"
#include "ui_test_app.hpp"

namespace engine {
namespace {

using test::UiTestApp;

TEST(UiDialogSlide, ShowSlidesDownFromAboveAndEndsShownInPlaceThenHideSlidesOut) {
    UiTestApp app({}, support::kLayoutWidth, support::kLayoutHeight);
    ASSERT_TRUE(app.Ok());
    UiDialog dialog{UiAnchor::Center, {500, 320}};
    dialog.Panel().Add<UiText>("Paused", UiFont::Title);
    std::vector<float> tops;
    // Drawing happens once per frame through this hook. The rect is empty while nothing of the
    // dialog shows, so tops collects positions from visible frames only.
    app.Probe().Gui = [&] {
        dialog.Draw();
        if (!dialog.Panel().Rect().Empty()) tops.push_back(dialog.Panel().Rect().Min.y);
    };
    int shows = 0, hides = 0;
    auto s1 = dialog.OnShow.Subscribe([&](bool) { ++shows; });
    auto s2 = dialog.OnHide.Subscribe([&](bool) { ++hides; });

    app.Frames(2);
    EXPECT_FALSE(dialog.IsActive()) << "dialogs start hidden";
    EXPECT_TRUE(dialog.Panel().Rect().Empty());

    // ComputeRect gives the resting place even while the dialog is hidden, so it can be taken
    // before the slide and compared with Rect afterwards.
    const UiRect place = dialog.Panel().ComputeRect();  // (390, 200)–(890, 520)
    dialog.Show();
    // IsOpened changes at once with Show and Hide, while IsActive stays true until a slide out has
    // finished.
    EXPECT_TRUE(dialog.IsOpened());
    app.Frames(4);
    ASSERT_FALSE(tops.empty()) << "partly on screen after a few frames";
    EXPECT_LT(tops.back(), place.Min.y - 100.f) << "still well above its place";
    app.Frames(40);  // past the 0.5 s slide
    EXPECT_EQ(dialog.Panel().Rect(), place);
    EXPECT_TRUE(dialog.IsActive());
    EXPECT_FALSE(dialog.IsSliding());
    // Equal neighbours are allowed because the frames after the slide repeat the final position.
    for (size_t i = 1; i < tops.size(); ++i) EXPECT_GE(tops[i], tops[i - 1]) << "moves only downward";

    dialog.Show();  // already opened: nothing
    EXPECT_EQ(shows, 1);

    dialog.Hide();
    EXPECT_FALSE(dialog.IsOpened());
    app.Frames(3);
    EXPECT_TRUE(dialog.IsActive()) << "still sliding out";
    // A larger y is lower on the screen: the dialog comes in from above and leaves downwards.
    EXPECT_GT(dialog.Panel().Rect().Min.y, place.Min.y);
    app.Frames(40);
    EXPECT_FALSE(dialog.IsActive());
    EXPECT_TRUE(dialog.Panel().Rect().Empty());
    // A closed dialog must not go on claiming the pointer where it used to be.
    EXPECT_FALSE(Ui::IsPointerOverUi(place.Center()));

    dialog.Hide();  // already closed: nothing
    EXPECT_EQ(hides, 1);
    dialog.Hide(true);  // forced: raised again
    EXPECT_EQ(hides, 2);
}

TEST(UiDialogSlide, ForcedOrUnanimatedShowAppearsInPlaceAtOnce) {
    struct Case {
        bool force, animate;
    };
    // Either condition alone has to skip the slide: force with animation on, or no force with
    // animation off.
    for (auto c : {Case{true, true}, Case{false, false}}) {
        UiTestApp app;
        ASSERT_TRUE(app.Ok());
        UiDialog dialog{UiAnchor::Center, {400, 240}};
        dialog.Animate = c.animate;
        app.Probe().Gui = [&] { dialog.Draw(); };
        // Starts as the opposite of what is expected, so the check below also fails if OnShow is
        // never raised.
        bool forcedArg = !c.force;
        auto sub = dialog.OnShow.Subscribe([&](bool f) { forcedArg = f; });
        dialog.Show(c.force);
        app.Frames(1);
        EXPECT_EQ(dialog.Panel().Rect(), dialog.Panel().ComputeRect());
        EXPECT_EQ(forcedArg, c.force);
        dialog.Hide(c.force);
        app.Frames(1);
        EXPECT_FALSE(dialog.IsActive());
    }
}

TEST(UiDialogSlide, TheCloseButtonHidesTheDialog) {
    UiTestApp app({}, support::kLayoutWidth, support::kLayoutHeight);
    ASSERT_TRUE(app.Ok());
    UiDialog dialog{UiAnchor::Center, {400, 240}};  // (440, 240)–(840, 480)
    dialog.CloseButton = true;
    app.Probe().Gui = [&] { dialog.Draw(); };
    dialog.Show(true);
    app.Frames(3);
    // The panel's corner is (840, 240), so the button covers (774, 250)–(830, 306) and the click
    // lands inside it.
    app.Script("4 down 802 276\n5 up 802 276\n");  // the top-right corner, 10 px in, 56 px button
    app.Frames(3);
    EXPECT_FALSE(dialog.IsOpened());
}

TEST(UiDialogSlide, ADialogDestroyedWhileSlidingIsNeverWrittenTo) {
    UiTestApp app;
    ASSERT_TRUE(app.Ok());
    // Held by pointer so that it can be destroyed in mid-slide while the app, and the time it
    // advances, go on.
    auto dialog = std::make_unique<UiDialog>(UiAnchor::Center, Vec2{400, 240});
    app.Probe().Gui = [&] {
        // The hook still runs every frame after the reset, hence the null check.
        if (dialog) dialog->Draw();
    };
    dialog->Show();
    app.Frames(3);
    dialog.reset();
    app.Frames(40);  // the slide's tween would run on: the sanitizer catches a write into the freed dialog
    SUCCEED();
}

}  // namespace
}  // namespace engine
