// Drawing helpers shared by the widgets: theme colours with the current alpha, shadowed rounded boxes, and
// aligned, wrapped text.
#pragma once
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/ui/ui.hpp"
#include "engine/ui/ui_rect.hpp"
#include "engine/ui/ui_widget.hpp"

struct ImDrawList;

namespace engine {

struct UiDraw {
    // The colour as ImGui packs it, faded by the current style alpha.
    static unsigned Col(Color c, float alpha = 1.f);
    static Color Lighten(Color c, float amount) { return Color::Lerp(c, Color{1, 1, 1, c.a}, amount); }
    static Color Darken(Color c, float amount) { return Color::Lerp(c, Color{0, 0, 0, c.a}, amount); }
    // A rounded box with a soft drop shadow and a faint top highlight.
    static void Box(ImDrawList* dl, const UiRect& r, Color fill, float rounding, bool shadow, bool edge = true);
    // Which corners of a rounded rectangle are rounded.
    enum Corners : unsigned {
        TopLeft = 1,
        TopRight = 2,
        BottomRight = 4,
        BottomLeft = 8,
        Top = 3,
        Bottom = 12,
        All = 15
    };
    // A filled rounded rectangle on whole pixels, as rows of rectangles with smoothed ends. Nothing is drawn where
    // `hole` (a rounded rectangle too) covers pixels fully: a shadow then costs only the part that shows. A
    // software renderer fills rectangles quickly; a rounded shape made of triangles makes it test every pixel
    // of each triangle's bounding box, many times the shape's area.
    struct Hole {
        UiRect Rect;
        float Rounding = 0;
    };
    static void RoundedRect(ImDrawList* dl, const UiRect& r, unsigned col, float rounding, unsigned corners = All,
                            const Hole* hole = nullptr);
    // Splits `text` into lines no wider than `width` (explicit newlines kept); width <= 0 keeps whole lines.
    static std::vector<std::string_view> WrapLines(UiFont font, float size, std::string_view text, float width);
    // The same into `lines` (emptied first), which keeps its capacity for the next call.
    static void WrapLines(UiFont font, float size, std::string_view text, float width,
                          std::vector<std::string_view>& lines);
    // Draws lines of text inside `r`, each aligned horizontally; vertically centred when `centreY`.
    static void Text(ImDrawList* dl, UiFont font, float size, const std::vector<std::string_view>& lines,
                     const UiRect& r, UiAlign align, Color color, bool centreY, bool shadow = false);
    // The same for a few lines known where it is called ({label}), without building a list.
    static void Text(ImDrawList* dl, UiFont font, float size, std::initializer_list<std::string_view> lines,
                     const UiRect& r, UiAlign align, Color color, bool centreY, bool shadow = false);
    // A triangle pointing up, down, left or right inside `r`.
    enum class Arrow { Up, Down, Left, Right };
    static void ArrowHead(ImDrawList* dl, const UiRect& r, Arrow dir, Color color);

private:
    static void TextLines(ImDrawList* dl, UiFont font, float size, const std::string_view* lines, size_t count,
                          const UiRect& r, UiAlign align, Color color, bool centreY, bool shadow);
};

}  // namespace engine
