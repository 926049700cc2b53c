/*
 * Forwards drawing calls to a single ImGui draw list, picked by layer when the canvas is
 * constructed. Shapes, images and clips go straight to that list, while boxes and text go through
 * UiDraw so they share its styling. Coordinates are passed on unscaled, as screen pixels, and
 * later calls paint over earlier ones.
 */
#include "engine/ui/ui_canvas.hpp"

#include <imgui.h>

#include "engine/ui/ui_draw.hpp"

namespace engine {

namespace {
ImVec2 V(Vec2 p) { return ImVec2(p.x, p.y); }

ImDrawList* ListOf(UiCanvas::Layer layer) {
    switch (layer) {
        case UiCanvas::Layer::Background:
            return ImGui::GetBackgroundDrawList();
        case UiCanvas::Layer::Foreground:
            return ImGui::GetForegroundDrawList();
        case UiCanvas::Layer::Panel:
            break;
    }
    return ImGui::GetWindowDrawList();
}
}  // namespace

// The list is looked up once: a Panel canvas keeps drawing into the window that was current here,
// even if another window begins later.
UiCanvas::UiCanvas(Layer layer) : _dl(ListOf(layer)) {}

void UiCanvas::Line(Vec2 from, Vec2 to, Color color, float thickness) {
    _dl->AddLine(V(from), V(to), UiDraw::Col(color), thickness);
}

void UiCanvas::Outline(const UiRect& r, Color color, float rounding, float thickness) {
    _dl->AddRect(V(r.Min), V(r.Max), UiDraw::Col(color), rounding, 0, thickness);
}

void UiCanvas::Fill(const UiRect& r, Color color, float rounding) {
    _dl->AddRectFilled(V(r.Min), V(r.Max), UiDraw::Col(color), rounding);
}

void UiCanvas::FillVertical(const UiRect& r, Color top, Color bottom) {
    const unsigned t = UiDraw::Col(top), b = UiDraw::Col(bottom);
    // ImGui takes the corners clockwise from the upper left, hence top twice, then bottom twice.
    _dl->AddRectFilledMultiColor(V(r.Min), V(r.Max), t, t, b, b);
}

void UiCanvas::Box(const UiRect& r, Color fill, float rounding, bool shadow, bool edge) {
    UiDraw::Box(_dl, r, fill, rounding, shadow, edge);
}

void UiCanvas::Image(const UiTexture& texture, const UiRect& r) {
    if (texture.Valid()) _dl->AddImage(texture.Id, V(r.Min), V(r.Max));
}

void UiCanvas::Text(UiFont font, float size, const std::vector<std::string_view>& lines, const UiRect& r, UiAlign align,
                    Color color, bool centreY, bool shadow) {
    UiDraw::Text(_dl, font, size, lines, r, align, color, centreY, shadow);
}

// The clip belongs to the draw list, not to this object, so until PopClip it also limits other
// drawing into the same list.
void UiCanvas::PushClip(const UiRect& r) { _dl->PushClipRect(V(r.Min), V(r.Max), true); }

void UiCanvas::PopClip() { _dl->PopClipRect(); }

}  // namespace engine
