#include "engine/ui/ui_text.hpp"

#include <imgui.h>

#include <algorithm>

#include "engine/ui/ui_draw.hpp"

namespace engine {

namespace {
float FontPixels(UiFont font) {
    ImFont* f = Ui::Font(font);
    return f ? f->FontSize * Ui::ScaleFactor() : 0.f;
}
}  // namespace

float UiText::BoxWidth(float available) const {
    if (Width > 0.f) return Width * Ui::ScaleFactor();
    return Wrap ? std::max(1.f, available) : 0.f;
}

Vec2 UiText::Measure(float available) const {
    const float size = FontPixels(Font);
    const float box = BoxWidth(available);
    UiDraw::WrapLines(Font, size, Text, Wrap ? box : 0.f, _lines);
    float widest = 0.f;
    if (box <= 0.f)
        for (auto l : _lines) widest = std::max(widest, Ui::TextSize(Font, l).x);
    return {box > 0.f ? box : widest, size * float(std::max<size_t>(1, _lines.size()))};
}

void UiText::DrawContent(const UiRect& rect) {
    const float size = FontPixels(Font);
    UiDraw::WrapLines(Font, size, Text, Wrap ? rect.Width() : 0.f, _lines);
    UiDraw::Text(ImGui::GetWindowDrawList(), Font, size, _lines, rect, TextAlign, TextColor, false, Shadow);
    ImGui::Dummy(ImVec2(rect.Width(), rect.Height()));
}

}  // namespace engine
