// Flying prompts: their delay, rise, fade and end, and their buttons.
#include "game/ui/flying_prompt_view.hpp"

#include <gtest/gtest.h>

#include "../../support/scene_runner.hpp"
#include "engine/scene/entity.hpp"
#include "game/ui/ui_installer.hpp"
#include "game/ui/ui_static_repository.hpp"

namespace {

using support::SceneRunner;
using Ui::FlyingPromptView;

// Puts prompts into a running scene and follows them by time, from creation to removal. The app is
// composed with the UI installer, which makes the repository available that the prompts are then
// instantiated from at the world location. A prompt with a delay of zero or more starts flying out
// by itself, whereas a negative delay leaves it standing until it is closed. Once it flies out, it
// fades and is finally removed from the scene.
SceneRunner MakeApp() {
    return SceneRunner([](engine::Scene& s, engine::Container& c) { Ui::UiInstaller::Install(s, c); });
}

FlyingPromptView* Prompt(SceneRunner& app, FlyingPromptView::Settings settings) {
    return app.Container().Resolve<Ui::UiStaticRepository>().Instantiate<FlyingPromptView>(settings,
                                                                                           Ui::UiLocation::World);
}

// Only the listed fields are set; the others, such as Width, keep the defaults of Settings. The
// text and callback are taken by value and moved in.
FlyingPromptView::Settings S(engine::Vec3 pos, std::string msg, float delay, std::string btnTxt = {},
                             std::function<void()> btnClb = {}) {
    FlyingPromptView::Settings s;
    s.Pos = pos;
    s.Msg = std::move(msg);
    s.Delay = delay;
    s.BtnTxt = std::move(btnTxt);
    s.BtnClb = std::move(btnClb);
    return s;
}

// Looks the prompts up in the scene instead of using a saved pointer, so it can still be asked
// after a prompt has gone.
size_t Alive(SceneRunner& app) { return app.Scene().FindAll<FlyingPromptView>(true).size(); }

TEST(GameUiFlyingPromptView, WithoutDelayItFadesAtOnceAndIsGoneAfterTheFadeTime) {
    SceneRunner app = MakeApp();
    ASSERT_TRUE(app.Ok());
    int flewOut = 0;
    FlyingPromptView* p = Prompt(app, S({1, 2, 0}, "Delivered!", 0));
    ASSERT_NE(p, nullptr);
    // The listener is added after the prompt exists and must still hear the event, so even a zero
    // delay may not raise it during creation.
    auto sub = p->OnFlyOut.Subscribe([&] { ++flewOut; });
    EXPECT_EQ(p->Owner().Parent()->Name(), Ui::UiStaticRepository::kWorldUisParent);
    EXPECT_EQ(p->Msg(), "Delivered!");
    EXPECT_FALSE(p->HasActionBtn());
    EXPECT_FLOAT_EQ(p->GetTransform().Position().y, 2.f);
    app.Frames(3);
    EXPECT_FALSE(p->Panel().Rect().Empty());  // drawn in the world, on screen
    app.Seconds(1.f);
    EXPECT_TRUE(p->IsFlyingOut());
    EXPECT_LT(p->Panel().Alpha, 1.f);
    EXPECT_GT(p->GetTransform().Position().y, 2.f);
    // Brackets the end of the fade: after 1 + 5.8 = 6.8 s and three frames the prompt still
    // exists, and 0.4 s later it is gone.
    app.Seconds(5.8f);
    EXPECT_EQ(Alive(app), 1u);
    app.Seconds(0.4f);
    EXPECT_EQ(Alive(app), 0u);
    EXPECT_EQ(flewOut, 1);
}

TEST(GameUiFlyingPromptView, WithADelayItRisesWaitsThenFliesOutANegativeDelayWaitsForTheCloseButton) {
    SceneRunner app = MakeApp();
    ASSERT_TRUE(app.Ok());
    // The lambda is called on the spot to set Width, for which the helper has no parameter.
    FlyingPromptView* delayed = Prompt(app, [] {
        auto s = S({0, 0, 0}, "Wait", 2);
        s.Width = 300;
        return s;
    }());
    FlyingPromptView* kept = Prompt(app, S({3, 0, 0}, "Stay", -1));
    int delayedOut = 0, clicks = 0;
    auto s1 = delayed->OnFlyOut.Subscribe([&] { ++delayedOut; });
    auto s2 = kept->OnClick.Subscribe([&] { ++clicks; });
    EXPECT_FLOAT_EQ(delayed->Panel().Size.x, 300.f);
    // At 1.2 s the rise is complete but the delay of 2 s is not over; one more second makes 2.2 s,
    // and the prompt is flying out.
    app.Seconds(1.2f);
    EXPECT_NEAR(delayed->GetTransform().Position().y, FlyingPromptView::kRise, 1e-3f);
    EXPECT_FALSE(delayed->IsFlyingOut());
    app.Seconds(1.f);
    EXPECT_TRUE(delayed->IsFlyingOut());
    EXPECT_EQ(delayedOut, 1);
    EXPECT_FALSE(kept->IsFlyingOut());
    // A prompt that waits for its close button does not rise beforehand either; it is still at the
    // height where it was placed.
    EXPECT_FLOAT_EQ(kept->GetTransform().Position().y, 0.f);

    kept->Close();
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(kept->IsFlyingOut());
    kept->Close();  // a second close does not fly out twice
    // Long enough for both: the delayed prompt began its fade before the other one was closed.
    app.Seconds(7.1f);
    EXPECT_EQ(Alive(app), 0u);
}

TEST(GameUiFlyingPromptView, TheActionButtonCarriesTheTextAndCallback) {
    SceneRunner app = MakeApp();
    ASSERT_TRUE(app.Ok());
    int called = 0;
    FlyingPromptView* p = Prompt(app, S({0, 0, 0}, "Garage?", -1, "Go", [&] { ++called; }));
    ASSERT_TRUE(p->HasActionBtn());
    EXPECT_EQ(p->ActionBtn()->Label, "Go");
    app.Frames(3);
    p->ActionBtn()->Press();
    EXPECT_EQ(called, 1);
    // A button without a callback is harmless.
    FlyingPromptView* q = Prompt(app, S({0, 0, 0}, "?", -1, "Go"));
    q->ActionBtn()->Press();
    app.Frames(2);
}

}  // namespace
