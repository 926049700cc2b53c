/*
 * Places a panel, draws it as an undecorated ImGui window and runs its widgets inside. Draw asks
 * ComputeRect for the rectangle, gives up on one that is empty or off screen, and otherwise
 * records it with the frame number, which Rect uses to tell a fresh rectangle from a stale one. A
 * tap on the bare background goes out through Ui::Post, and a panel that blocks the pointer
 * reports its rectangle at the end.
 */
#include "engine/ui/ui_panel.hpp"

#include <imgui.h>
#include <imgui_internal.h>

#include <cmath>
#include <string>

#include "engine/ui/ui.hpp"
#include "engine/ui/ui_draw.hpp"

namespace engine {

namespace {
// Feeds the window name in Draw. ImGui tells windows apart by name, so two panels must not share
// an id.
int g_nextPanelId = 1;
}

UiPanel::UiPanel() : _id(g_nextPanelId++) {}

UiPanel::UiPanel(UiAnchor anchor, Vec2 size, Vec2 offset) : UiPanel() {
    Anchor = anchor;
    Size = size;
    Offset = offset;
}

UiRect UiPanel::ComputeRect() const {
    const float s = Ui::ScaleFactor();
    const UiRect screen = Ui::ScreenRect();
    // With a scale of 2, a Size of (0, 100) becomes the full screen width by 200 pixels.
    const Vec2 size{Size.x > 0.f ? Size.x * s : screen.Width(), Size.y > 0.f ? Size.y * s : screen.Height()};
    const Vec2 offset = (Offset + SlideOffset) * s;
    if (WorldToScreen) {
        const Vec2 p = WorldToScreen(WorldPosition);
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return {};
        // Anchor is only the pivot here: with Bottom, a 100 × 40 panel at point (300, 200) covers
        // (250, 160) to (350, 200), standing on the point.
        return UiRect::AtPivot(p + offset, Anchor, size);
    }
    return UiRect::Anchored(screen, Anchor, offset, size);
}

UiRect UiPanel::Rect() const {
    if (!ImGui::GetCurrentContext() || _drawnFrame < ImGui::GetFrameCount() - 1) return {};
    return _rect;
}

void UiPanel::Draw() {
    // Cleared before the early returns, so Rect() is empty as soon as a Draw call shows nothing.
    // The frame check in Rect() covers the panel whose Draw is no longer called.
    _rect = {};
    if (!Visible || Alpha <= 0.f || !ImGui::GetCurrentContext()) return;
    Ui::FlushStale();
    const UiRect r = ComputeRect();
    if (r.Empty()) return;
    const UiRect screen = Ui::ScreenRect();
    const bool onScreen =
        r.Max.x > screen.Min.x && r.Min.x < screen.Max.x && r.Max.y > screen.Min.y && r.Min.y < screen.Max.y;
    if (!onScreen) return;  // slid out, or its world point is off camera
    _rect = r;
    _drawnFrame = ImGui::GetFrameCount();
    const float s = Ui::ScaleFactor();

    ImGuiWindowFlags flags = ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove |
                             ImGuiWindowFlags_NoScrollbar | ImGuiWindowFlags_NoScrollWithMouse |
                             ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoSavedSettings |
                             ImGuiWindowFlags_NoBringToFrontOnFocus | ImGuiWindowFlags_NoFocusOnAppearing |
                             ImGuiWindowFlags_NoNav | ImGuiWindowFlags_NoBackground;
    if (!BlocksPointer) flags |= ImGuiWindowFlags_NoInputs;
    ImGui::SetNextWindowPos(ImVec2(r.Min.x, r.Min.y), ImGuiCond_Always);
    ImGui::SetNextWindowSize(ImVec2(r.Width(), r.Height()), ImGuiCond_Always);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(Padding.x * s, Padding.y * s));
    ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(Spacing * s, Spacing * s));
    // ImGui's default minimum window size would enlarge a very small panel beyond r.
    ImGui::PushStyleVar(ImGuiStyleVar_WindowMinSize, ImVec2(1, 1));
    ImGui::PushStyleVar(ImGuiStyleVar_Alpha, Clamp01(Alpha));
    const std::string name = "##uipanel" + std::to_string(_id);
    if (ImGui::Begin(name.c_str(), nullptr, flags)) {
        ImGuiWindow* window = ImGui::GetCurrentWindow();
        // Display order follows drawing order, so what the game draws later is on top (and hit first). While a
        // drop-down is open the order stays as it is, so the open list is not pushed under a later panel.
        if (!ImGui::IsPopupOpen("", ImGuiPopupFlags_AnyPopupId)) ImGui::BringWindowToDisplayFront(window);
        ImGui::SetWindowFontScale(s);
        ImDrawList* dl = ImGui::GetWindowDrawList();
        if (Background) {
            // The window clips to its inner rectangle; the shadow reaches past it.
            const float grow = 12.f * s;
            dl->PushClipRect(ImVec2(r.Min.x - grow, r.Min.y - grow), ImVec2(r.Max.x + grow, r.Max.y + grow), false);
            UiDraw::Box(dl, r, BackgroundColor, Rounding * s, Shadow);
            dl->PopClipRect();
        }
        for (size_t i = 0; i < Count(); ++i) At(i).Draw();

        // A tap must be pressed and released on the panel, off its items, without straying 10
        // reference pixels; the distance is squared, hence 100 · s².
        if (BlocksPointer && OnTapped.Count() > 0 && ImGui::IsWindowHovered() && ImGui::IsMouseReleased(0) &&
            !ImGui::IsAnyItemHovered() &&
            r.Contains({ImGui::GetIO().MouseClickedPos[0].x, ImGui::GetIO().MouseClickedPos[0].y}) &&
            ImGui::GetIO().MouseDragMaxDistanceSqr[0] < 100.f * s * s) {
            // The panel may be destroyed before the posted call runs, so `this` is touched only
            // while _alive still exists.
            std::weak_ptr<bool> alive = _alive;
            Ui::Post([alive, this] {
                if (!alive.expired()) OnTapped();
            });
        }
    }
    // ImGui needs End even when Begin returned false, and the pop count must match the four pushes
    // above.
    ImGui::End();
    ImGui::PopStyleVar(4);
    if (BlocksPointer) Ui::ReportBlockingRect(r);
}

}  // namespace engine
