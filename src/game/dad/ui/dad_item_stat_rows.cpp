/*
 * Lays out and draws two rows, one of text and one of a caption over a bar. Each takes its
 * settings once in the constructor, then answers Measure with the full width offered and the
 * height its content needs, and draws into the rectangle it is given. Measure and DrawContent
 * repeat the same margins and gaps, scaled by the interface factor, so a change to one must be
 * made in the other.
 */
#include "game/dad/ui/dad_item_stat_rows.hpp"

#include <algorithm>

#include "engine/ui/ui_theme.hpp"

namespace DadUi {

namespace {
constexpr float kBarHeight = 26.f;  // reference pixels
constexpr float kGap = 6.f;
// Kept free on both sides of the heading, so it stays centred and clear of the dialog's close button.
constexpr float kTitleMargin = 44.f;
constexpr float kTitleMinFontScale = 0.6f;
}  // namespace

DadItemStatRowText::DadItemStatRowText(Settings settings)
    : _labelTxt(std::move(settings.Label), engine::UiFont::Regular),
      _valueTxt(std::move(settings.Value), settings.Title ? engine::UiFont::Title : engine::UiFont::Bold) {
    _labelTxt.TextColor = engine::UiTheme::TextMuted;
    if (settings.Title) {
        _valueTxt.TextAlign = engine::UiAlign::Center;
        _valueTxt.Wrap = true;
        // A long name shrinks before it wraps.
        _valueTxt.MinFontScale = kTitleMinFontScale;
    }
    _valueTxt.TextColor = settings.Title ? engine::UiTheme::Text : engine::UiTheme::Accent;
}

// An empty label selects the heading layout here and in DrawContent. At scale 1 a width of 400
// leaves 400 - 2 * 44 = 312 for the text; the floor of 0 covers rows narrower than both margins.
engine::Vec2 DadItemStatRowText::Measure(float available) const {
    if (_labelTxt.Text.empty()) {
        const float margin = kTitleMargin * engine::Ui::ScaleFactor();
        return {available, _valueTxt.Measure(std::max(0.f, available - 2 * margin)).y};
    }
    return {available, std::max(_labelTxt.Measure(available).y, _valueTxt.Measure(available).y)};
}

void DadItemStatRowText::DrawContent(const engine::UiRect& rect) {
    if (_labelTxt.Text.empty()) {
        const float margin = kTitleMargin * engine::Ui::ScaleFactor();
        _valueTxt.DrawIn({{rect.Min.x + margin, rect.Min.y}, {rect.Max.x - margin, rect.Max.y}});
    } else {
        const engine::Vec2 label = _labelTxt.Measure(rect.Width());
        const engine::Vec2 value = _valueTxt.Measure(rect.Width());
        _labelTxt.DrawIn({rect.Min, {rect.Min.x + label.x, rect.Max.y}});
        // The value's measured width is taken back from the right edge, so values of different
        // lengths end on the same line.
        _valueTxt.DrawIn({{rect.Max.x - value.x, rect.Min.y}, rect.Max});
    }
    Reserve(rect);
}

// _settings is declared before _labelTxt, so it copies the label before the label is moved out of
// the parameter. Swapping the two members would leave Values() with a moved-from label.
DadItemStatRowSlider::DadItemStatRowSlider(Settings settings)
    : _settings(settings), _labelTxt(std::move(settings.Label), engine::UiFont::Regular) {
    _labelTxt.TextColor = engine::UiTheme::TextMuted;
    _bar.Interactive = false;
    _bar.Size = {0.f, kBarHeight};
    _slider = std::make_unique<Ui::FillSliderView>(_bar, true, false);
    _slider->SetMaxValue(float(std::max(0, _settings.MaxValue)));
    _slider->SetIsInt(_settings.IsInt);
    _slider->SetValue(float(_settings.Value));
}

engine::Vec2 DadItemStatRowSlider::Measure(float available) const {
    const float s = engine::Ui::ScaleFactor();
    return {available, _labelTxt.Measure(available).y + kGap * s + _bar.Measure(available).y};
}

void DadItemStatRowSlider::DrawContent(const engine::UiRect& rect) {
    const float s = engine::Ui::ScaleFactor();
    const float labelH = _labelTxt.Measure(rect.Width()).y;
    _labelTxt.DrawIn({rect.Min, {rect.Max.x, rect.Min.y + labelH}});
    _bar.DrawIn({{rect.Min.x, rect.Min.y + labelH + kGap * s}, rect.Max});
    Reserve(rect);
}

}  // namespace DadUi
