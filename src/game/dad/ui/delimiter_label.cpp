/*
 * Draws a translated heading centred in its row, with a line on either side at mid-height. The
 * text is translated once, in the constructor, and the key is kept beside it.
 */
#include "game/dad/ui/delimiter_label.hpp"

#include <algorithm>

#include "engine/ui/ui_canvas.hpp"
#include "engine/ui/ui_theme.hpp"
#include "game/app/translation.hpp"

namespace DadUi {

namespace {
constexpr float kPadY = 6.f;  // reference pixels above and below the text
}

DelimiterLabel::DelimiterLabel(const Settings& settings)
    : _key(settings.Label), _labelTxt(App::Translation::__(settings.Label), engine::UiFont::Bold) {
    _labelTxt.TextColor = engine::UiTheme::TextMuted;
}

engine::Vec2 DelimiterLabel::Measure(float available) const {
    return {available, _labelTxt.Measure(available).y + 2 * kPadY * engine::Ui::ScaleFactor()};
}

void DelimiterLabel::DrawContent(const engine::UiRect& rect) {
    const float s = engine::Ui::ScaleFactor();
    const engine::Vec2 text = _labelTxt.Measure(rect.Width());
    const float x0 = rect.Center().x - text.x * 0.5f;
    _labelTxt.DrawIn({{x0, rect.Min.y + kPadY * s}, {x0 + text.x, rect.Max.y - kPadY * s}});
    engine::UiCanvas canvas;
    const float y = rect.Center().y;
    const float gap = 10.f * s;
    // The edge colour, stronger: the lines stand out from the panel as the label does.
    engine::Color col = engine::UiTheme::PanelEdge;
    // Capped at full opacity: 0.3 becomes 0.75, while 0.5 would give 1.25 and becomes 1.
    col.a = std::min(1.f, col.a * 2.5f);
    // Each line is left out when the text leaves it no room. At scale 1, a 100 wide text in a 300
    // wide row gives lines from 0 to 90 and from 210 to 300.
    if (x0 - gap > rect.Min.x) canvas.Line({rect.Min.x, y}, {x0 - gap, y}, col, 2.f * s);
    if (x0 + text.x + gap < rect.Max.x) canvas.Line({x0 + text.x + gap, y}, {rect.Max.x, y}, col, 2.f * s);
    Reserve(rect);
}

}  // namespace DadUi
