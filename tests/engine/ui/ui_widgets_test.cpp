// Widget rules: anchoring, slider values and fill text, drop-down and toggle events, scroll list positions and
// buttons, word wrap, and callbacks that rebuild the UI that raised them.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/ui_button.hpp"
#include "engine/ui/ui_dropdown.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/ui/ui_panel.hpp"
#include "engine/ui/ui_rect.hpp"
#include "engine/ui/ui_scroll_list.hpp"
#include "engine/ui/ui_slider.hpp"
#include "engine/ui/ui_text.hpp"
#include "engine/ui/ui_toggle.hpp"
#include "ui_test_app.hpp"

namespace engine {
namespace {

using test::UiTestApp;

// Script lines for a press on one frame and its release on the next, cut to whole pixels. Each
// line ends in a newline, so several taps can be joined with +.
std::string Tap(int frame, Vec2 p) {
    const std::string xy = std::to_string(int(p.x)) + " " + std::to_string(int(p.y));
    return std::to_string(frame) + " down " + xy + "\n" + std::to_string(frame + 1) + " up " + xy + "\n";
}

TEST(UiRectAnchor, PanelsSitAtTheirAnchorMovedByTheOffset) {
    const UiRect screen{{0, 0}, {1280, 720}};
    struct Case {
        UiAnchor anchor;
        Vec2 offset;
        UiRect expected;
    };
    const Case cases[] = {
        {UiAnchor::TopLeft, {20, 10}, {{20, 10}, {220, 110}}},
        {UiAnchor::Top, {0, 0}, {{540, 0}, {740, 100}}},
        {UiAnchor::TopRight, {-20, 20}, {{1060, 20}, {1260, 120}}},
        {UiAnchor::Center, {0, -50}, {{540, 260}, {740, 360}}},
        {UiAnchor::Right, {0, 0}, {{1080, 310}, {1280, 410}}},
        {UiAnchor::Bottom, {0, -16}, {{540, 604}, {740, 704}}},
        {UiAnchor::BottomLeft, {0, 0}, {{0, 620}, {200, 720}}},
    };
    for (const auto& c : cases) {
        // Every case uses a 200 × 100 panel. The anchor fixes which edges line up and the offset
        // is then added, with y pointing down: TopRight with (-20, 20) gives a left edge of 1280 -
        // 200 - 20 = 1060 and a top of 20.
        const UiRect r = UiRect::Anchored(screen, c.anchor, c.offset, {200, 100});
        EXPECT_EQ(r, c.expected) << int(c.anchor) << ": " << r.Min.ToString() << " " << r.Max.ToString();
    }
}

TEST(UiWorldPanel, FollowsItsWorldPointThroughTheProjectionAndHidesOffScreen) {
    UiTestApp app({}, support::kLayoutWidth, support::kLayoutHeight);
    ASSERT_TRUE(app.Ok());
    Vec2 camera{0, 0};  // world units, 50 px each, y up; the camera at the screen centre
    UiPanel label{UiAnchor::Bottom, {160, 50}, {0, -10}};
    // Reads the camera by reference, so moving it below takes effect at the next drawn frame.
    label.WorldToScreen = [&](Vec2 w) { return Vec2{640 + (w.x - camera.x) * 50, 360 - (w.y - camera.y) * 50}; };
    label.WorldPosition = {2, 1};
    app.Probe().Gui = [&] { label.Draw(); };
    app.Frames(1);
    // World (2, 1) projects to (740, 310) and the offset lifts that to (740, 300). The 160 × 50
    // label stands on this point: 80 px to either side and 50 px up.
    EXPECT_EQ(label.Rect(), (UiRect{{660, 250}, {820, 300}})) << "bottom centre 10 px above (740, 310)";
    camera = {1, 0};
    app.Frames(1);
    EXPECT_EQ(label.Rect().Min.x, 610.f) << "the camera moved one unit right";
    // Puts the point at x = 640 + (2 - 40) × 50 = -1260, far off the left edge.
    camera = {40, 0};
    app.Frames(1);
    EXPECT_TRUE(label.Rect().Empty()) << "off camera: not drawn, takes no taps";
    // Comparisons with NaN are false, so a plain "is it outside" test would let this point
    // through; the label has to be hidden all the same.
    label.WorldToScreen = [](Vec2) { return Vec2{NAN, 0}; };
    app.Frames(1);
    EXPECT_TRUE(label.Rect().Empty());
}

TEST(UiSliderValue, FillTextRoundsHalvesToEvenAndValuesStayInRange) {
    // 0.125 and 0.375 are exact in binary, so they are true halves: 12.5 goes down to 12 and 37.5
    // up to 38, each to the even neighbour.
    const std::pair<float, const char*> texts[] = {{0.125f, "12%"}, {0.375f, "38%"}, {0.5f, "50%"},
                                                   {1.f, "100%"},   {0.f, "0%"},     {0.005f, "0%"}};
    for (auto [v, text] : texts) EXPECT_EQ(UiSlider::PercentText(v), text) << v;

    UiSlider slider(0.f, 10.f, 2.f);
    std::vector<float> changes;
    auto sub = slider.OnChanged.Subscribe([&](float v) { changes.push_back(v); });
    // Clamped to 10, which raises the first event.
    slider.SetValue(12.f);
    slider.SetValue(12.f);  // already at the clamped maximum: no event
    // Neither changes the value nor raises an event, which is why the list of changes holds no
    // entry for it.
    slider.SetValue(NAN);
    // Raises nothing here because 10 is already whole. The next two calls give 3, rounded from
    // 3.4, and 0, clamped from -1.
    slider.SetWholeNumbers(true);
    slider.SetValue(3.4f);
    slider.SetValue(-1.f);
    EXPECT_EQ(changes, (std::vector<float>{10.f, 3.f, 0.f}));
    slider.SetRange(5.f, 1.f);  // a maximum below the minimum collapses onto it
    EXPECT_EQ(slider.Max(), 5.f);
    // The value was 0 and is pulled up into the collapsed range.
    EXPECT_EQ(slider.Value(), 5.f);
    EXPECT_EQ(slider.Normalized(), 0.f) << "an empty range has no fill, not a division by zero";
}

TEST(UiChoiceEvents, SettingFromCodeWithoutNotifyRaisesNothingAndBadIndicesAreIgnored) {
    UiDropdown lang({"English", "Deutsch", "中文"});
    int changes = 0;
    auto s1 = lang.OnChanged.Subscribe([&](int) { ++changes; });
    // Three options allow the indices 0 to 2, so this call and the next leave the selection alone
    // and raise nothing.
    lang.SetSelected(5);
    lang.SetSelected(-1);
    lang.SetSelectedWithoutNotify(2);
    EXPECT_EQ(lang.SelectedText(), "中文");
    // The only call here that both changes the selection and notifies, hence the single event.
    lang.SetSelected(1);
    EXPECT_EQ(changes, 1);
    lang.SetOptions({"English"});
    EXPECT_EQ(lang.Selected(), 0) << "an index past the new list falls back to the first";
    // With no options left there is no valid index, so the selection becomes -1 and its text
    // empty.
    lang.SetOptions({});
    EXPECT_EQ(lang.Selected(), -1);
    EXPECT_EQ(lang.SelectedText(), "");

    UiToggle sound("Sound", true);
    int toggles = 0;
    auto s2 = sound.OnChanged.Subscribe([&](bool) { ++toggles; });
    sound.SetValueWithoutNotify(false);
    // The silent call before has already switched it off, so this one changes nothing and raises
    // nothing. Had that call been ignored, an event would be counted here.
    sound.SetValue(false);
    EXPECT_EQ(toggles, 0);
    sound.SetValue(true);
    EXPECT_EQ(toggles, 1);
}

TEST(UiToggleTap, ATapFlipsTheSwitchAndRaisesOnce) {
    UiTestApp app;
    ASSERT_TRUE(app.Ok());
    UiPanel panel{UiAnchor::Center, {400, 200}};
    auto& toggle = panel.Add<UiToggle>("Sound", false);
    std::vector<bool> changes;
    auto sub = toggle.OnChanged.Subscribe([&](bool v) { changes.push_back(v); });
    app.Probe().Gui = [&] { panel.Draw(); };
    // Lays the panel out first, since LastRect gives the place to tap. The script's frames must
    // come after the ones already run.
    app.Frames(3);
    app.Script(Tap(4, toggle.LastRect().Center()) + Tap(8, toggle.LastRect().Center()));
    app.Frames(12);
    // Two taps give exactly two events, each carrying the new state.
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
}

TEST(UiScrollListButtons, ContentThreeViewportsLongMovesAThirdPerPressAndDimsAtTheEnds) {
    UiTestApp app({}, support::kLayoutWidth, support::kLayoutHeight);
    ASSERT_TRUE(app.Ok());
    UiPanel panel{UiAnchor::Center, {480, 400}};
    panel.Padding = {20, 20};
    // 400 px tall with two 52 px buttons and 8 px gaps: a 180 px viewport over 6 × 90 = 540 px of items.
    auto& list = panel.Add<UiScrollList>(UiDirection::Vertical, Vec2{400, 360 + 2 * 52 + 16 - 180});
    // Without gaps between the items the content is exactly 6 × 90 px, which the figures below
    // depend on.
    list.Spacing = 0;
    for (int i = 0; i < 6; ++i) list.Add<UiImage>(UiTexture{}, Vec2{300, 90});
    std::vector<float> moves;
    auto sub = list.OnScrolled.Subscribe([&](float v) { moves.push_back(v); });
    app.Probe().Gui = [&] { panel.Draw(); };
    app.Frames(3);
    // The list is 300 px tall; two buttons take 104 px and two gaps 16 px, leaving 180 px for the
    // items.
    ASSERT_NEAR(list.ViewportSize(), 180.f, 0.5f);
    ASSERT_NEAR(list.ContentSize(), 540.f, 0.5f);
    // A third, like the viewport's share of the content, 180 / 540. Of the 540 - 180 = 360 px that
    // can be scrolled, one press moves 120 px.
    EXPECT_NEAR(list.Step(), 1.f / 3.f, 1e-4);
    // For a vertical list 1 is the top and 0 the bottom, so going on lowers the position.
    EXPECT_FLOAT_EQ(list.NormalizedPosition(), 1.f) << "a vertical list starts at the top";
    EXPECT_FALSE(list.CanGoPrevious()) << "at the top the previous button is dimmed";
    EXPECT_TRUE(list.CanGoNext());

    // The list itself stays put while its items scroll, so this rectangle also serves for the
    // check after the presses. The first item starts 52 + 8 = 60 px below its top and ends up 360
    // px higher.
    const UiRect r = list.LastRect();
    // The middle of the lower button: half of its 52 px above the list's bottom edge.
    const Vec2 next{r.Center().x, r.Max.y - 26.f};
    // The fourth press finds it at the bottom already.
    app.Script(Tap(4, next) + Tap(7, next) + Tap(10, next) + Tap(13, next));
    app.Frames(17);
    // Four presses but three events: one that cannot move the list raises nothing.
    ASSERT_EQ(moves.size(), 3u);
    EXPECT_NEAR(moves[0], 2.f / 3.f, 1e-4);
    EXPECT_NEAR(moves[1], 1.f / 3.f, 1e-4);
    EXPECT_NEAR(moves[2], 0.f, 1e-4);
    EXPECT_FALSE(list.CanGoNext());
    // The items really moved: the first is a content-minus-viewport distance above where it started.
    EXPECT_NEAR(list.At(0).LastRect().Min.y, r.Min.y + 60.f - 360.f, 1.f);

    // Stepping from code changes the position at once, with no frame run in between.
    list.Previous();
    EXPECT_NEAR(list.NormalizedPosition(), 1.f / 3.f, 1e-4);
    EXPECT_TRUE(list.CanGoPrevious());
    // Out of range, so it is clamped to the top.
    list.SetNormalizedPosition(7.f);
    EXPECT_FLOAT_EQ(list.NormalizedPosition(), 1.f);
}

TEST(UiScrollListDrag, ATouchDragScrollsTheListAndPressesNoItem) {
    UiTestApp app;
    ASSERT_TRUE(app.Ok());
    UiPanel panel{UiAnchor::Center, {480, 440}};
    auto& list = panel.Add<UiScrollList>(UiDirection::Vertical, Vec2{400, 380});
    int presses = 0;
    for (int i = 0; i < 10; ++i) list.Add<UiButton>("Part " + std::to_string(i), [&] { ++presses; });
    app.Probe().Gui = [&] { panel.Draw(); };
    app.Frames(3);
    // The drag starts on a button on purpose: the press must turn into a scroll and not count as a
    // tap on that part.
    const Vec2 from = list.At(1).LastRect().Center();
    std::string script = "4 down " + std::to_string(int(from.x)) + " " + std::to_string(int(from.y)) + "\n";
    // Eight moves of 20 px on frames 5 to 12, 160 px in all, so the finger travels over several
    // frames instead of jumping.
    for (int f = 1; f <= 8; ++f)
        script += std::to_string(4 + f) + " move " + std::to_string(int(from.x)) + " " +
                  std::to_string(int(from.y) - 20 * f) + "\n";
    script += "13 up " + std::to_string(int(from.x)) + " " + std::to_string(int(from.y) - 160) + "\n";
    app.Script(script);
    app.Frames(14);
    EXPECT_EQ(presses, 0) << "a drag is not a tap";
    EXPECT_LT(list.NormalizedPosition(), 1.f) << "dragging up moves the list towards its end";
    // The drag is shorter than the way to the end, so the list stops in between.
    EXPECT_GT(list.NormalizedPosition(), 0.f);
}

TEST(UiScrollListButtons, APositionSetBeforeTheFirstDrawAppliesOnIt) {
    UiTestApp app;
    ASSERT_TRUE(app.Ok());
    UiPanel panel{UiAnchor::Center, {700, 160}};
    auto& list = panel.Add<UiScrollList>(UiDirection::Horizontal, Vec2{600, 100});
    // Leaves the whole 600 px as viewport over 4 × 300 = 1200 px of items, so the right end is a
    // scroll of 600 px.
    list.Buttons = false;
    list.Spacing = 0;
    for (int i = 0; i < 4; ++i) list.Add<UiImage>(UiTexture{}, Vec2{300, 80});
    // No layout has measured the items yet, so the list has to keep this position until the first
    // draw can turn it into pixels.
    list.SetNormalizedPosition(1.f);  // the right end
    app.Probe().Gui = [&] { panel.Draw(); };
    app.Frames(4);
    EXPECT_FLOAT_EQ(list.NormalizedPosition(), 1.f);
    EXPECT_NEAR(list.At(3).LastRect().Max.x, list.LastRect().Max.x, 1.f) << "the last item ends at the right edge";
}

TEST(UiTextWrap, WrappedTextBreaksIntoLinesWithinItsBoxIncludingChinese) {
    // The Chinese characters must be given to the app here for the font to contain them.
    UiTestApp app("起重机工坊第三关起重机工坊第三关", support::kLayoutWidth, support::kLayoutHeight);
    ASSERT_TRUE(app.Ok());
    UiPanel panel{UiAnchor::Center, {600, 500}};
    auto& latin = panel.Add<UiText>("Heavier parts are stronger, but they cost more and the motor carries them.");
    latin.Wrap = true;
    latin.Width = 240;
    auto& chinese = panel.Add<UiText>("起重机工坊第三关起重机工坊第三关");
    chinese.Wrap = true;
    chinese.Width = 120;
    // Never wraps, so its height is the yardstick for counting the lines of the other two.
    auto& line = panel.Add<UiText>("One line");
    app.Probe().Gui = [&] { panel.Draw(); };
    app.Frames(2);
    const float lineH = line.LastRect().Height();
    ASSERT_GT(lineH, 0.f);
    EXPECT_EQ(latin.LastRect().Width(), 240.f);
    EXPECT_GE(latin.LastRect().Height(), 3 * lineH) << "breaks at spaces into several lines";
    EXPECT_GE(chinese.LastRect().Height(), 2 * lineH) << "text without spaces still breaks";
}

TEST(UiTextWrap, ALongHeadingShrinksBeforeItWrapsAndNeverBreaksALatinWord) {
    UiTestApp app("入门轮式底座入门轮式底座入门轮式底座");
    ASSERT_TRUE(app.Ok());
    const struct {
        const char* text;
        float width;
        int lines;          // expected line count
        bool shrunk;        // drawn smaller than the full size
        bool belowMinimum;  // one word too wide for the box even at the smallest size
    } cases[] = {
        {"Boom", 300, 1, false, false},
        {"Light lifting engine", 300, 1, true, false},                          // fits once a little smaller
        {"Very heavy wheeled crawler base with springs", 420, 2, true, false},  // at the minimum, breaks at spaces
        {"Superextraordinarilylongname", 200, 1, true, true},                   // one word: smaller, never split
        {"入门轮式底座", 200, 1, true, false},                                  // Chinese shrinks to one line
        {"入门轮式底座入门轮式底座入门轮式底座", 200, 3, true, false},  // and breaks between characters when it must
    };
    UiPanel panel{UiAnchor::Center, {700, 700}};
    std::vector<UiText*> texts;
    for (const auto& c : cases) {
        auto& t = panel.Add<UiText>(c.text, UiFont::Title);
        t.Wrap = true;
        t.Width = c.width;
        t.MinFontScale = 0.6f;
        // Stored in the order of the cases, so the same index finds a text and its expectations
        // later. These pointers are used after more widgets have been added to the panel.
        texts.push_back(&t);
    }
    // One unwrapped line in the same font, giving the full-size line height to compare with.
    auto& full = panel.Add<UiText>("Ag", UiFont::Title);
    app.Probe().Gui = [&] { panel.Draw(); };
    app.Frames(2);
    const float lineH = full.LastRect().Height();
    ASSERT_GT(lineH, 0.f);
    // Each line is as tall as the size it is drawn at.
    for (size_t i = 0; i < texts.size(); ++i) {
        const auto& c = cases[i];
        const float h = texts[i]->LastRect().Height();
        if (c.belowMinimum)
            EXPECT_LT(h, lineH * 0.6f) << c.text;
        else if (c.lines > 1)
            EXPECT_NEAR(h, float(c.lines) * lineH * 0.6f, 1.f) << c.text << ": the smallest size, broken";
        else if (c.shrunk)
            EXPECT_TRUE(h >= lineH * 0.6f - 0.5f && h < lineH - 0.5f) << c.text << " " << h << " of " << lineH;
        else
            EXPECT_NEAR(h, lineH, 0.5f) << c.text;
    }
}

TEST(UiCallbacks, AHandlerMayRebuildTheUiThatRaisedIt) {
    UiTestApp app;
    ASSERT_TRUE(app.Ok());
    UiPanel panel{UiAnchor::Center, {500, 300}};
    int rebuilds = 0;
    // A std::function rather than an auto lambda, because the button's callback has to call it by
    // name from inside its own body.
    std::function<void()> build = [&] {
        panel.Clear();  // destroys the very button whose callback is running
        panel.Add<UiText>("Rebuilt " + std::to_string(rebuilds));
        panel.Add<UiButton>("Again", [&] {
            // Counted before rebuilding so that the new text shows the new number. Nothing may
            // follow the build() call that needs the button, which is gone by then.
            ++rebuilds;
            build();
        });
    };
    build();
    app.Probe().Gui = [&] { panel.Draw(); };
    app.Frames(3);
    // Index 1 is the button, after the text. The position is copied, not a reference into the
    // button, and the rebuilt panel has the same layout, so the second tap lands on the new
    // button.
    const Vec2 at = panel.At(1).LastRect().Center();
    app.Script(Tap(4, at) + Tap(8, at));
    app.Frames(12);
    // The second count comes from a button created inside the first one's callback, so it shows
    // that the rebuilt UI still responds.
    EXPECT_EQ(rebuilds, 2);
}

}  // namespace
}  // namespace engine
