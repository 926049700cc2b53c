// Badges, the fill slider and the scroll list's previous/next buttons.
#include <gtest/gtest.h>

#include <limits>

#include "engine/scene/entity.hpp"
#include "engine/scene/scene.hpp"
#include "engine/tween/tweens.hpp"
#include "engine/ui/ui_button.hpp"
#include "engine/ui/ui_slider.hpp"
#include "game/config/config_model.hpp"
#include "game/ui/a_scroll_rect_with_btns_view.hpp"
#include "game/ui/btn_badge_view.hpp"
#include "game/ui/fill_slider_view.hpp"

namespace {

TEST(GameUiBtnBadgeView, ShowsPositiveCountsOnly) {
    engine::UiButton button("Rewards");
    Ui::BtnBadgeView badge(&button);
    // Each case is the count set, whether the badge shows, and the number the button gets. A
    // negative count reaches the button as 0, not as -2, and 120 is passed on without a cap.
    const std::tuple<int, bool, int> cases[] = {{3, true, 3}, {0, false, 0}, {-2, false, 0}, {120, true, 120}};
    for (auto [count, active, shown] : cases) {
        badge.SetBadgeCnt(count);
        EXPECT_EQ(badge.IsBadgeActive(), active) << count;
        EXPECT_EQ(button.Badge, shown) << count;
        if (active) {
            EXPECT_EQ(badge.CntText(), std::to_string(count));
        }
    }
}

TEST(GameUiFillSliderView, FillTextIsARoundedPercentageOrThePlainValue) {
    engine::UiSlider slider;
    engine::Tweens tweens;
    Ui::FillSliderView perc(slider, true, true, &tweens);
    // Ties go to the even number: 12.5 gives 12 and 62.5 gives 62, while 37.5 gives 38 and 87.5
    // gives 88. Rounding halves up would give 13 and 63. These fractions are exact in binary, so
    // they are true ties.
    const std::pair<float, const char*> percents[] = {{0.125f, "12%"}, {0.375f, "38%"}, {0.f, "0%"},    {1.f, "100%"},
                                                      {0.5f, "50%"},   {0.625f, "62%"}, {0.875f, "88%"}};
    for (auto [value, text] : percents) EXPECT_EQ(perc.FillText(value), text) << value;
    engine::UiSlider plainSlider(0, 10);
    Ui::FillSliderView plain(plainSlider, true, false, &tweens);
    EXPECT_EQ(plain.FillText(0.5f), "0.5");
    // The plain text is not limited to the slider's range: 12 is printed although the maximum is
    // 10.
    EXPECT_EQ(plain.FillText(12.f), "12");
}

TEST(GameUiFillSliderView, SetValueGlidesOverOneSecondAndTheTextFollows) {
    engine::UiSlider slider(0, 1, 0);
    engine::Tweens tweens;
    Ui::FillSliderView view(slider, true, true, &tweens);
    EXPECT_EQ(view.ShownText(), "0%");
    // The view has put its own formatter on the slider; it is called directly below, so it must be
    // set.
    ASSERT_TRUE(slider.FillText);
    view.SetValue(0.75f);
    // After a step of zero, 0.5 lands inside the one-second glide, and the further 0.6 brings the
    // total to 1.1, past its end.
    tweens.Tick(0.f, 0.f);
    tweens.Tick(0.5f, 0.5f);
    EXPECT_GT(slider.Value(), 0.f);
    EXPECT_LT(slider.Value(), 0.75f);
    tweens.Tick(0.6f, 0.6f);
    EXPECT_FLOAT_EQ(slider.Value(), 0.75f);
    EXPECT_EQ(slider.FillText(slider.Value()), "75%");
    // A new value mid-glide replaces the old glide; non-finite values are ignored.
    view.SetValue(0.25f);
    tweens.Tick(0.f, 0.f);
    tweens.Tick(0.3f, 0.3f);
    view.SetValue(1.f);
    // The NaN arrives while the glide to 1 is pending, so ignoring it also means leaving that
    // glide running. A surviving glide to 0.25 would show up in the final value too.
    view.SetValue(std::numeric_limits<float>::quiet_NaN());
    tweens.Tick(0.f, 0.f);
    tweens.Tick(1.1f, 1.1f);
    EXPECT_FLOAT_EQ(slider.Value(), 1.f);
    EXPECT_EQ(view.ShownText(), "100%");
}

TEST(GameUiFillSliderView, WholeNumbersRoundTheValue) {
    engine::UiSlider slider(0, 10, 0);
    engine::Tweens tweens;
    Ui::FillSliderView view(slider, true, false, &tweens);
    view.SetIsInt(true);
    view.SetMaxValue(20);
    // 7.4 ends as 7 on the slider itself, not just in its text.
    view.SetValue(7.4f);
    tweens.Tick(0.f, 0.f);
    tweens.Tick(1.1f, 1.1f);
    EXPECT_FLOAT_EQ(slider.Value(), 7.f);
    EXPECT_FLOAT_EQ(slider.Max(), 20.f);
    EXPECT_EQ(view.ShownText(), "7");
}

// A list whose viewport and content the test sets; scrolling moves only the position.
class FakeScrollView : public Ui::AScrollRectWithBtnsView {
public:
    using AScrollRectWithBtnsView::AScrollRectWithBtnsView;
    // Position 1 is the top and 0 the bottom. One press moves by viewport over content, here 100 /
    // 300 = 1/3.
    float Position = 1.f, Viewport = 100.f, Content = 300.f;
    float NormalizedPosition() const override { return Position; }
    // Stores whatever it is given, so the limits the tests see at 0 and 1 come from the base
    // class.
    void SetNormalizedPosition(float p) override { Position = p; }
    float ViewportSize() const override { return Viewport; }
    float ContentSize() const override { return Content; }
};

TEST(GameUiScrollRectWithBtnsView, ButtonsMoveOneViewportOnceMeasuredAndColourByWhatIsLeft) {
    using Config::ConfigModel;
    engine::Scene scene("scroll");
    engine::UiButton prev("<"), next(">");
    auto& view = scene.CreateEntity("list").AddComponent<FakeScrollView>(&prev, &next);
    scene.StartPending();
    // Not measured before the end of the first frame: presses do nothing.
    EXPECT_FLOAT_EQ(view.ScrollDelta(), -1.f);
    next.Press();
    EXPECT_FLOAT_EQ(view.Position, 1.f);
    scene.EndOfFrame();
    EXPECT_FLOAT_EQ(view.ScrollDelta(), 1.f / 3.f);
    // At the top: previous is dim, next is lit.
    EXPECT_EQ(prev.IconTint, ConfigModel::Ui::WhiteSemiTransparent);
    EXPECT_EQ(next.IconTint, ConfigModel::Ui::Turquoise);

    next.Press();
    EXPECT_NEAR(view.Position, 2.f / 3.f, 1e-5f);
    EXPECT_EQ(prev.IconTint, ConfigModel::Ui::Turquoise);
    // From 2/3 these presses give 1/3, then 0, and the third would give -1/3 without the clamp.
    next.Press();
    next.Press();
    next.Press();  // clamps at the bottom
    EXPECT_FLOAT_EQ(view.Position, 0.f);
    EXPECT_EQ(next.IconTint, ConfigModel::Ui::WhiteSemiTransparent);
    prev.Press();
    EXPECT_NEAR(view.Position, 1.f / 3.f, 1e-5f);
    prev.Press();
    prev.Press();
    EXPECT_FLOAT_EQ(view.Position, 1.f);
}

TEST(GameUiScrollRectWithBtnsView, AnEmptyListScrollsInOneStep) {
    engine::Scene scene("scroll");
    // The view accepts having no buttons; the test calls the press handler directly instead.
    auto& view = scene.CreateEntity("list").AddComponent<FakeScrollView>(nullptr, nullptr);
    // Set before the frame ends, because that is when the sizes are read. 100 / 0 has no usable
    // result, and the step becomes 1, the whole range.
    view.Content = 0.f;
    scene.StartPending();
    scene.EndOfFrame();
    EXPECT_FLOAT_EQ(view.ScrollDelta(), 1.f);
    view.NextBtnPressed();
    EXPECT_FLOAT_EQ(view.Position, 0.f);
}

}  // namespace
