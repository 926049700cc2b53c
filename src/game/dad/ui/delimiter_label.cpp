#include "game/dad/ui/delimiter_label.hpp"

#include <imgui.h>

#include "engine/ui/ui_draw.hpp"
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
    ImDrawList* dl = ImGui::GetWindowDrawList();
    const float y = rect.Center().y;
    const float gap = 10.f * s;
    const unsigned col = engine::UiDraw::Col(engine::UiTheme::PanelEdge, 2.5f);
    if (x0 - gap > rect.Min.x) dl->AddLine(ImVec2(rect.Min.x, y), ImVec2(x0 - gap, y), col, 2.f * s);
    if (x0 + text.x + gap < rect.Max.x) dl->AddLine(ImVec2(x0 + text.x + gap, y), ImVec2(rect.Max.x, y), col, 2.f * s);
    ImGui::SetCursorScreenPos(ImVec2(rect.Min.x, rect.Min.y));
    ImGui::Dummy(ImVec2(rect.Width(), rect.Height()));
}

}  // namespace DadUi
