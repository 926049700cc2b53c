// Free drawing for widgets and screens that are pictures rather than controls: lines, outlines, filled and
// shaded rectangles, images and text, on the current panel's layer or on the whole screen below or above every
// panel. Game code draws through this and never reaches the UI library underneath.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/ui/ui.hpp"
#include "engine/ui/ui_rect.hpp"
#include "engine/ui/ui_widget.hpp"

struct ImDrawList;

namespace engine {

class UiCanvas {
public:
    enum class Layer {
        Panel,       // the panel (or widget) being drawn, clipped to it
        Background,  // the whole screen, below every panel
        Foreground,  // the whole screen, above every panel
    };
    // Only inside a UI frame (OnGui).
    explicit UiCanvas(Layer layer = Layer::Panel);

    void Line(Vec2 from, Vec2 to, Color color, float thickness);
    void Outline(const UiRect& r, Color color, float rounding, float thickness);
    void Fill(const UiRect& r, Color color, float rounding = 0.f);
    // Shaded from `top` at the upper edge to `bottom` at the lower one.
    void FillVertical(const UiRect& r, Color top, Color bottom);
    // A rounded box with the theme's soft shadow and top highlight.
    void Box(const UiRect& r, Color fill, float rounding, bool shadow, bool edge = true);
    void Image(const UiTexture& texture, const UiRect& r);
    // Lines of text in `font` at `size` screen pixels inside `r`; vertically centred when `centreY`.
    void Text(UiFont font, float size, const std::vector<std::string_view>& lines, const UiRect& r, UiAlign align,
              Color color, bool centreY, bool shadow = false);
    // What is drawn until the matching PopClip stays inside `r` (and inside the clip already in force).
    void PushClip(const UiRect& r);
    void PopClip();

private:
    ImDrawList* _dl;
};

}  // namespace engine
