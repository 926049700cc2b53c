// Screen rectangles and the anchoring of UI panels to the screen's edges, corners or centre.
#pragma once
#include "engine/core/math.hpp"

namespace engine {

// Where a panel sits on the screen; the same point of the panel (its pivot) is placed there.
enum class UiAnchor { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

// Screen pixels, y down.
struct UiRect {
    Vec2 Min, Max;
    float Width() const { return Max.x - Min.x; }
    float Height() const { return Max.y - Min.y; }
    Vec2 Size() const { return {Width(), Height()}; }
    Vec2 Center() const { return (Min + Max) * 0.5f; }
    bool Contains(Vec2 p) const { return p.x >= Min.x && p.x < Max.x && p.y >= Min.y && p.y < Max.y; }
    bool Empty() const { return !(Width() > 0.f && Height() > 0.f); }
    bool operator==(const UiRect& o) const { return Min == o.Min && Max == o.Max; }

    // The fraction of width and height at which an anchor sits (TopLeft (0, 0) … BottomRight (1, 1)).
    static Vec2 AnchorPoint(UiAnchor anchor);
    // A rectangle of `size` whose `anchor` point lies at `anchor` of `area` moved by `offset`.
    static UiRect Anchored(const UiRect& area, UiAnchor anchor, Vec2 offset, Vec2 size);
    // A rectangle of `size` whose `pivot` point lies at `point`.
    static UiRect AtPivot(Vec2 point, UiAnchor pivot, Vec2 size);
};

}  // namespace engine
