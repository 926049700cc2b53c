// Blinking highlights of images and lines, driven by the highlight model.
#include <gtest/gtest.h>

#include "engine/render/line_renderer.hpp"
#include "engine/scene/entity.hpp"
#include "engine/scene/scene.hpp"
#include "engine/tween/tweens.hpp"
#include "engine/ui/ui_image.hpp"
#include "game/config/config_model.hpp"
#include "game/ui/a_line_renderer_highlight_view.hpp"
#include "game/ui/highlight_model.hpp"
#include "game/ui/img_highlight_view.hpp"

namespace {

using engine::Color;

// Follows a highlight from the model's switch to the colours on screen. The model passes its state
// to listeners; the image and line views turn that into a looping blend between the element's own
// colour and the highlight colour, and put the own colour back when switched off. The tests
// advance time by hand, through a tween set or the scene, so colours can be checked at exact
// points of a blink. Colours are compared per channel with a small tolerance, since blended values
// are rarely exact.
void ExpectNear(Color a, Color b, const char* what) {
    EXPECT_NEAR(a.r, b.r, 1e-3f) << what;
    EXPECT_NEAR(a.g, b.g, 1e-3f) << what;
    EXPECT_NEAR(a.b, b.b, 1e-3f) << what;
    EXPECT_NEAR(a.a, b.a, 1e-3f) << what;
}

TEST(GameUiHighlightModel, StoresTheValueBeforeTellingListeners) {
    Ui::HighlightModel model;
    std::vector<std::pair<bool, bool>> heard;
    // Pairs the value sent with the model's state at that moment; equal halves prove that the
    // state was stored first.
    auto sub = model.OnHighlight.Subscribe([&](bool h) { heard.emplace_back(h, model.IsHighlighted()); });
    model.SetHighlighted(true);
    model.SetHighlighted(false);
    EXPECT_EQ(heard, (std::vector<std::pair<bool, bool>>{{true, true}, {false, false}}));
}

TEST(GameUiImgHighlightView, BlinksToTheTargetAndBackUntilTurnedOff) {
    // Declared before the view, which holds on to it, so that it is destroyed later.
    engine::Tweens tweens;
    engine::UiImage img;
    const Color own{0.2f, 0.3f, 0.4f, 1.f};
    const Color to{1.f, 0.8f, 0.f, 1.f};
    img.Tint = own;
    Ui::ImgHighlightView view(&img, &tweens);
    view.InitColors(to);
    view.SetHighlighted(false);  // not blinking: nothing to restore
    ExpectNear(img.Tint, own, "untouched");

    view.SetHighlighted(true);
    tweens.Tick(0.f, 0.f);
    // A whole blink lasts 1 s here: 0.5 s to the target colour and 0.5 s back.
    tweens.Tick(0.5f, 0.5f);
    ExpectNear(img.Tint, to, "half a blink");
    tweens.Tick(0.5f, 0.5f);
    ExpectNear(img.Tint, own, "a whole blink");
    // Stops a quarter of the way into the second blink, so that switching off has a mixed colour
    // to restore from.
    tweens.Tick(0.25f, 0.25f);
    EXPECT_TRUE(view.IsBlinking());  // loops
    view.SetHighlighted(false);
    ExpectNear(img.Tint, own, "restored");
    // Time goes on after the switch-off to show that no leftover tween still writes to the tint.
    tweens.Tick(0.3f, 0.3f);
    ExpectNear(img.Tint, own, "stays restored");
    EXPECT_FALSE(view.IsBlinking());
}

// The base class asks its subclass which line to colour; this one takes the line on its own
// entity.
class SketchHighlightView : public Ui::ALineRendererHighlightView {
protected:
    engine::LineRenderer* GetLineRenderer() override { return Owner().GetComponent<engine::LineRenderer>(); }
};

TEST(GameUiLineHighlightView, BlinksBothEndsAndRestoresTheRememberedColour) {
    using Config::ConfigModel;
    engine::Scene scene("line");
    auto& e = scene.CreateEntity("sketch");
    auto& line = e.AddComponent<engine::LineRenderer>();
    const Color own{0.9f, 0.9f, 0.9f, 1.f};
    line.SetStartColor(own);
    // The ends differ on purpose: only the start colour is remembered, and both ends receive it
    // when the highlight stops.
    line.SetEndColor(Color{0.1f, 0.1f, 0.1f, 1.f});
    Ui::HighlightModel model;
    auto& view = e.AddComponent<SketchHighlightView>();
    view.Construct(model);

    model.SetHighlighted(true);
    scene.Tick(0.f);
    // Half the blink time is the turning point, where both ends show the full highlight colour.
    scene.Tick(ConfigModel::Highlight::HightlightBlinkTime * 0.5f);
    ExpectNear(line.StartColor(), ConfigModel::Highlight::HighlightColor, "start at the highlight");
    ExpectNear(line.EndColor(), ConfigModel::Highlight::HighlightColor, "end at the highlight");
    scene.Tick(0.2f);
    // Highlighted again mid-blink: it must not remember the half-green colour as the line's own.
    model.SetHighlighted(true);
    scene.Tick(0.f);
    scene.Tick(0.3f);
    model.SetHighlighted(false);
    ExpectNear(line.StartColor(), own, "start restored");
    ExpectNear(line.EndColor(), own, "end restored to the start colour");
    EXPECT_FALSE(view.IsBlinking());
    scene.Tick(1.f);
    ExpectNear(line.StartColor(), own, "stays restored");
}

}  // namespace
