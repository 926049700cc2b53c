/*
 * Lays the visible children out from left to right, offering each one the width that is left;
 * Measure adds up their sizes and DrawContent places them.
 */
#include "engine/ui/ui_row.hpp"

#include <imgui.h>

#include <algorithm>

#include "engine/ui/ui.hpp"

namespace engine {

Vec2 UiRow::Measure(float available) const {
    const float gap = Spacing * Ui::ScaleFactor();
    Vec2 size;
    int shown = 0;
    for (auto& w : Items()) {
        if (!w->Visible) continue;
        const Vec2 m = w->Measure(std::max(0.f, available - size.x));
        // The gap goes in only from the second visible child on: widths 50 and 30 with a gap of 8
        // give 88.
        size.x += m.x + (shown++ > 0 ? gap : 0.f);
        size.y = std::max(size.y, m.y);
    }
    return size;
}

void UiRow::DrawContent(const UiRect& rect) {
    const float gap = Spacing * Ui::ScaleFactor();
    float x = rect.Min.x;
    for (size_t i = 0; i < Count(); ++i) {
        UiWidget& w = At(i);
        if (!w.Visible) continue;
        const Vec2 m = w.Measure(std::max(0.f, rect.Max.x - x));
        // Centres the child on the row's middle line, whatever its own height.
        const Vec2 min{x, rect.Center().y - m.y * 0.5f};
        w.DrawIn({min, min + m});
        x += m.x + gap;
    }
    // The row takes its whole rectangle in the layout, whatever its children did.
    ImGui::SetCursorScreenPos(ImVec2(rect.Min.x, rect.Min.y));
    ImGui::Dummy(ImVec2(rect.Width(), rect.Height()));
}

}  // namespace engine
