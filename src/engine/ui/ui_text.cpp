#include "engine/ui/ui_text.hpp"

#include <imgui.h>

#include <algorithm>
#include <cstdint>
#include <string_view>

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

namespace {
// Width of `text` at `size` pixels, on one line.
float LineWidth(ImFont* f, float size, std::string_view text) {
    return f->CalcTextSizeA(size, 1e9f, 0.f, text.data(), text.data() + text.size()).x;
}

// Characters of scripts written without spaces, each of which may end a line.
bool BreaksAnywhere(uint32_t cp) {
    return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xAC00 && cp <= 0xD7AF) || (cp >= 0xF900 && cp <= 0xFAFF) ||
           (cp >= 0xFF00 && cp <= 0xFFEF);
}

// The widest run of text that must stay on one line: a word between spaces, with no character that may end a
// line inside it.
float WidestUnbreakable(ImFont* f, float size, std::string_view text) {
    float widest = 0.f;
    size_t start = 0;
    auto close = [&](size_t end) {
        if (end > start) widest = std::max(widest, LineWidth(f, size, text.substr(start, end - start)));
    };
    for (size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        const size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
        uint32_t cp = c;
        if (len == 2 && i + 1 < text.size()) cp = ((c & 0x1F) << 6) | (text[i + 1] & 0x3F);
        if (len == 3 && i + 2 < text.size())
            cp = ((c & 0x0F) << 12) | ((text[i + 1] & 0x3F) << 6) | (text[i + 2] & 0x3F);
        if (c == ' ' || c == '\n') {
            close(i);
            start = i + 1;
        } else if (BreaksAnywhere(cp)) {
            close(i);
            start = i + len;
        }
        i += len;
    }
    close(text.size());
    return widest;
}
}  // namespace

float UiText::FittedSize(float box) const {
    const float size = FontPixels(Font);
    ImFont* f = Ui::Font(Font);
    if (!f || !Wrap || MinFontScale >= 1.f || box <= 0.f || Text.empty() || size <= 0.f) return size;
    float widest = 0.f;
    UiDraw::WrapLines(Font, size, Text, 0.f, _lines);  // the kept buffer: fitting runs every frame
    for (auto line : _lines) widest = std::max(widest, LineWidth(f, size, line));
    if (widest <= box) return size;
    // Text widths grow with the size, so the size that just fits is a ratio; a hair less keeps rounding off the
    // edge.
    const float smallest = size * std::max(0.1f, MinFontScale);
    const float fit = size * box / widest * 0.995f;
    if (fit >= smallest) return fit;
    const float word = WidestUnbreakable(f, size, Text);
    const float wordFit = word > 0.f ? size * box / word * 0.995f : smallest;
    return std::min(smallest, wordFit);
}

Vec2 UiText::Measure(float available) const {
    const float box = BoxWidth(available);
    const float size = FittedSize(box);
    UiDraw::WrapLines(Font, size, Text, Wrap ? box : 0.f, _lines);
    float widest = 0.f;
    if (box <= 0.f)
        for (auto l : _lines) widest = std::max(widest, Ui::TextSize(Font, l).x);
    return {box > 0.f ? box : widest, size * float(std::max<size_t>(1, _lines.size()))};
}

void UiText::DrawContent(const UiRect& rect) {
    const float size = FittedSize(rect.Width());
    UiDraw::WrapLines(Font, size, Text, Wrap ? rect.Width() : 0.f, _lines);
    UiDraw::Text(ImGui::GetWindowDrawList(), Font, size, _lines, rect, TextAlign, TextColor, false, Shadow);
    ImGui::Dummy(ImVec2(rect.Width(), rect.Height()));
}

}  // namespace engine
