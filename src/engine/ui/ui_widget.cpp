/*
 * Places a widget, then draws it under its own ImGui id and alpha. Draw works out a screen
 * rectangle from either the set position or the current flow, and both routes end in DrawIn, which
 * containers can also call directly. Work posted by a widget is tied to its lifetime through a
 * shared flag.
 */
#include "engine/ui/ui_widget.hpp"

#include <imgui.h>

#include <algorithm>

#include "engine/ui/ui.hpp"

namespace engine {

namespace {
int g_nextWidgetId = 1;
}

// The counter only goes up, so widgets that use the same label, such as "##toggle", still get
// distinct ImGui ids.
UiWidget::UiWidget() : _id(g_nextWidgetId++) {}

void UiWidget::Draw() {
    if (!Visible) return;
    const float scale = Ui::ScaleFactor();
    if (Position) {
        // Placed widgets leave the flow of the others where it was.
        const ImVec2 saved = ImGui::GetCursorPos();
        const ImVec2 pad = ImGui::GetStyle().WindowPadding;
        const ImVec2 origin = ImGui::GetWindowPos();
        // The window position ignores scrolling, so the scroll is subtracted to make placed
        // widgets move with the content.
        const Vec2 min{origin.x + pad.x + Position->x * scale - ImGui::GetScrollX(),
                       origin.y + pad.y + Position->y * scale - ImGui::GetScrollY()};
        const Vec2 size = Measure(ImGui::GetContentRegionAvail().x);
        DrawIn({min, min + size});
        ImGui::SetCursorPos(saved);
        return;
    }
    if (SameLine) ImGui::SameLine();
    const float avail = ImGui::GetContentRegionAvail().x;
    const Vec2 size = Measure(avail);
    // A widget as wide as the line or wider stays at the start, which avoids a negative shift.
    // With 300 available and a width of 100, centring shifts by 100.
    if (Align != UiAlign::Start && size.x < avail) {
        const float shift = Align == UiAlign::Center ? (avail - size.x) * 0.5f : avail - size.x;
        ImGui::SetCursorPosX(ImGui::GetCursorPosX() + shift);
    }
    const ImVec2 at = ImGui::GetCursorScreenPos();
    DrawIn({{at.x, at.y}, {at.x + size.x, at.y + size.y}});
}

void UiWidget::DrawIn(const UiRect& rect) {
    if (!Visible) return;
    _lastRect = rect;
    ImGui::SetCursorScreenPos(ImVec2(rect.Min.x, rect.Min.y));
    ImGui::PushID(_id);
    // Multiplies the alpha already in force, so 0.5 inside 0.5 draws at 0.25.
    ImGui::PushStyleVar(ImGuiStyleVar_Alpha, ImGui::GetStyle().Alpha * Clamp01(Alpha));
    DrawContent(rect);
    ImGui::PopStyleVar();
    ImGui::PopID();
}

void UiWidget::Reserve(const UiRect& rect) {
    ImGui::SetCursorScreenPos(ImVec2(rect.Min.x, rect.Min.y));
    ImGui::Dummy(ImVec2(rect.Width(), rect.Height()));
}

bool UiWidget::HitArea(const UiRect& rect) {
    ImGui::SetCursorScreenPos(ImVec2(rect.Min.x, rect.Min.y));
    // ImGui asserts on an invisible button with a zero side, hence the minimum of one pixel.
    ImGui::InvisibleButton("##hit", ImVec2(std::max(1.f, rect.Width()), std::max(1.f, rect.Height())));
    return ImGui::IsItemHovered(ImGuiHoveredFlags_AllowWhenBlockedByActiveItem);
}

void UiWidget::Post(std::function<void()> fn) {
    // A weak reference does not prolong the flag, which dies with the widget; a callback that
    // captured the widget is then skipped.
    std::weak_ptr<bool> alive = _alive;
    Ui::Post([alive, fn = std::move(fn)] {
        if (!alive.expired()) fn();
    });
}

bool UiWidgetList::Remove(const UiWidget& widget) {
    auto it = std::find_if(_items.begin(), _items.end(), [&](const auto& w) { return w.get() == &widget; });
    if (it == _items.end()) return false;
    // Erasing destroys the widget, so the reference passed in dangles afterwards.
    _items.erase(it);
    return true;
}

}  // namespace engine
