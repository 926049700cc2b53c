/*
 * Turns the nine anchors into fractions and places rectangles by them.
 */
#include "engine/ui/ui_rect.hpp"

namespace engine {

Vec2 UiRect::AnchorPoint(UiAnchor anchor) {
    // Relies on UiAnchor listing three rows of three: Right is 5, so 5 % 3 = 2 gives x 1 and 5 / 3
    // = 1 gives y 0.5.
    const int i = int(anchor);
    return {float(i % 3) * 0.5f, float(i / 3) * 0.5f};
}

UiRect UiRect::AtPivot(Vec2 point, UiAnchor pivot, Vec2 size) {
    const Vec2 f = AnchorPoint(pivot);
    const Vec2 min{point.x - size.x * f.x, point.y - size.y * f.y};
    return {min, min + size};
}

UiRect UiRect::Anchored(const UiRect& area, UiAnchor anchor, Vec2 offset, Vec2 size) {
    const Vec2 f = AnchorPoint(anchor);
    const Vec2 point{area.Min.x + area.Width() * f.x + offset.x, area.Min.y + area.Height() * f.y + offset.y};
    return AtPivot(point, anchor, size);
}

}  // namespace engine
