#include "engine/ui/ui_draw.hpp"

#include <imgui.h>

#include <algorithm>
#include <cmath>

namespace engine {

unsigned UiDraw::Col(Color c, float alpha) { return ImGui::GetColorU32(ImVec4(c.r, c.g, c.b, Clamp01(c.a * alpha))); }

void UiDraw::Box(ImDrawList* dl, const UiRect& r, Color fill, float rounding, bool shadow, bool edge) {
    const float s = Ui::ScaleFactor();
    const ImVec2 a(r.Min.x, r.Min.y), b(r.Max.x, r.Max.y);
    if (shadow) {
        const float o = 6.f * s;
        // Two soft layers read as a blurred shadow without a blur pass.
        dl->AddRectFilled(ImVec2(a.x, a.y + o), ImVec2(b.x, b.y + o), Col(Color{0, 0, 0, 0.22f * fill.a}), rounding);
        dl->AddRectFilled(ImVec2(a.x - 1, a.y + o * 0.5f), ImVec2(b.x + 1, b.y + o * 0.5f + 1),
                          Col(Color{0, 0, 0, 0.18f * fill.a}), rounding + 1);
    }
    dl->AddRectFilled(a, b, Col(fill), rounding);
    if (edge && r.Height() > 2 * rounding) {
        dl->AddRect(a, b, Col(Color{1, 1, 1, 0.07f * fill.a}), rounding, 0, std::max(1.f, s));
    }
}

std::vector<std::string_view> UiDraw::WrapLines(UiFont font, float size, std::string_view text, float width) {
    std::vector<std::string_view> lines;
    ImFont* f = Ui::Font(font);
    size_t start = 0;
    while (start <= text.size()) {
        size_t nl = text.find('\n', start);
        std::string_view para = text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
        if (!f || width <= 0.f || para.empty()) {
            lines.push_back(para);
        } else {
            const float scale = size / f->FontSize;
            const char* p = para.data();
            const char* end = para.data() + para.size();
            while (p < end) {
                const char* brk = f->CalcWordWrapPositionA(scale, p, end, width);
                if (brk <= p) brk = p + 1;  // a single glyph wider than the box still advances
                // Never split a UTF-8 sequence.
                while (brk < end && (static_cast<unsigned char>(*brk) & 0xC0) == 0x80) ++brk;
                std::string_view line(p, size_t(brk - p));
                while (!line.empty() && line.back() == ' ') line.remove_suffix(1);
                lines.push_back(line);
                p = brk;
                while (p < end && *p == ' ') ++p;
            }
        }
        if (nl == std::string_view::npos) break;
        start = nl + 1;
    }
    return lines;
}

void UiDraw::Text(ImDrawList* dl, UiFont font, float size, const std::vector<std::string_view>& lines, const UiRect& r,
                  UiAlign align, Color color, bool centreY, bool shadow) {
    ImFont* f = Ui::Font(font);
    if (!f) return;
    const float lineH = size;
    float y = r.Min.y;
    if (centreY) y = r.Min.y + (r.Height() - lineH * float(lines.size())) * 0.5f;
    for (auto line : lines) {
        const ImVec2 ts = f->CalcTextSizeA(size, 1e9f, 0.f, line.data(), line.data() + line.size());
        float x = r.Min.x;
        if (align == UiAlign::Center) x = r.Min.x + (r.Width() - ts.x) * 0.5f;
        if (align == UiAlign::End) x = r.Max.x - ts.x;
        x = std::floor(x);
        const float yy = std::floor(y);
        if (shadow)
            dl->AddText(f, size, ImVec2(x + 1.5f, yy + 2.f), Col(Color{0, 0, 0, 0.55f * color.a}), line.data(),
                        line.data() + line.size());
        dl->AddText(f, size, ImVec2(x, yy), Col(color), line.data(), line.data() + line.size());
        y += lineH;
    }
}

void UiDraw::ArrowHead(ImDrawList* dl, const UiRect& r, Arrow dir, Color color) {
    const Vec2 c = r.Center();
    const float h = std::min(r.Width(), r.Height()) * 0.22f;
    ImVec2 p1, p2, p3;
    switch (dir) {
        case Arrow::Up:
            p1 = {c.x, c.y - h};
            p2 = {c.x + h * 1.2f, c.y + h * 0.7f};
            p3 = {c.x - h * 1.2f, c.y + h * 0.7f};
            break;
        case Arrow::Down:
            p1 = {c.x, c.y + h};
            p2 = {c.x - h * 1.2f, c.y - h * 0.7f};
            p3 = {c.x + h * 1.2f, c.y - h * 0.7f};
            break;
        case Arrow::Left:
            p1 = {c.x - h, c.y};
            p2 = {c.x + h * 0.7f, c.y - h * 1.2f};
            p3 = {c.x + h * 0.7f, c.y + h * 1.2f};
            break;
        case Arrow::Right:
            p1 = {c.x + h, c.y};
            p2 = {c.x - h * 0.7f, c.y + h * 1.2f};
            p3 = {c.x - h * 0.7f, c.y - h * 1.2f};
            break;
    }
    dl->AddTriangleFilled(p1, p2, p3, Col(color));
}

}  // namespace engine
