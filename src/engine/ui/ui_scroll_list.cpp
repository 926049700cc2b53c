/*
 * Draws a clipped child window between two optional buttons and keeps its pixel scroll and a
 * normalised position in step. A position set from code waits in _pendingApply until DrawContent
 * hands it to ImGui; a drag or the wheel goes the other way, from pixels through FromPixels into
 * Changed. The items are drawn last and their extent becomes _content, so the scroll range in each
 * draw rests on the content length measured in an earlier one.
 */
#include "engine/ui/ui_scroll_list.hpp"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cmath>

#include "engine/ui/ui.hpp"
#include "engine/ui/ui_draw.hpp"

namespace engine {

namespace {
constexpr float kButton = 52.f;  // reference pixels across the scroll direction's ends
// Rounding can leave the position a hair short of an end; within this distance the button there
// already counts as having nowhere to go.
constexpr float kEps = 1e-3f;
}  // namespace

float UiScrollList::NormalizedPosition() const { return _normalized < 0.f ? StartPosition() : _normalized; }

// A viewport of 200 over a content of 800 gives 0.25, which is 150 pixels of the 600 that can be
// scrolled.
float UiScrollList::Step() const { return _content > _viewport && _content > 0.f ? _viewport / _content : 1.f; }

void UiScrollList::SetNormalizedPosition(float position) {
    if (!std::isfinite(position)) return;
    const float v = Clamp01(position);
    // Set before the early return, so asking for the current position again still scrolls ImGui
    // back to it.
    _pendingApply = true;
    if (_normalized >= 0.f && std::abs(v - _normalized) < 1e-6f) return;
    // Worked out before _normalized is overwritten. On a list not set yet it compares with the
    // start, so setting a fresh vertical list to 1 stores the value but raises no event.
    const bool changed = std::abs(v - NormalizedPosition()) >= 1e-6f;
    _normalized = v;
    if (changed) OnScrolled(v);
}

bool UiScrollList::CanGoPrevious() const {
    // Both lengths are 0 before the first draw, so neither direction is open then.
    if (_content <= _viewport) return false;
    const float n = NormalizedPosition();
    return Direction == UiDirection::Vertical ? n < 1.f - kEps : n > kEps;
}

bool UiScrollList::CanGoNext() const {
    if (_content <= _viewport) return false;
    const float n = NormalizedPosition();
    return Direction == UiDirection::Vertical ? n > kEps : n < 1.f - kEps;
}

void UiScrollList::Previous() {
    const float n = NormalizedPosition();
    // Vertical positions grow towards the top, so going back adds a step there and subtracts one
    // in a horizontal list.
    SetNormalizedPosition(Direction == UiDirection::Vertical ? std::min(1.f, n + Step()) : std::max(0.f, n - Step()));
}

void UiScrollList::Next() {
    const float n = NormalizedPosition();
    SetNormalizedPosition(Direction == UiDirection::Vertical ? std::max(0.f, n - Step()) : std::min(1.f, n + Step()));
}

float UiScrollList::ToPixels(float normalized) const {
    const float range = std::max(0.f, _content - _viewport);
    // With 1000 pixels of content in a viewport of 400 the range is 600, so a vertical position of
    // 0.75 is 150 pixels from the top.
    return Direction == UiDirection::Vertical ? (1.f - normalized) * range : normalized * range;
}

float UiScrollList::FromPixels(float pixels) const {
    const float range = std::max(0.f, _content - _viewport);
    // Content that fits has no range to divide by, and the list counts as being at its start.
    if (range <= 0.f) return StartPosition();
    const float t = Clamp01(pixels / range);
    return Direction == UiDirection::Vertical ? 1.f - t : t;
}

// Records a scroll that ImGui already has, so unlike SetNormalizedPosition it leaves _pendingApply
// alone.
void UiScrollList::Changed(float normalized) {
    if (_normalized >= 0.f && std::abs(normalized - _normalized) < 1e-6f) return;
    _normalized = normalized;
    OnScrolled(normalized);
}

Vec2 UiScrollList::Measure(float available) const {
    const float s = Ui::ScaleFactor();
    const float w = Size.x > 0.f ? Size.x * s : available;
    const float h = Size.y > 0.f ? Size.y * s : std::max(UiTheme::MinTouch * 2 * s, ImGui::GetContentRegionAvail().y);
    return {w, h};
}

void UiScrollList::DrawContent(const UiRect& rect) {
    const float s = Ui::ScaleFactor();
    const bool vertical = Direction == UiDirection::Vertical;
    // Without buttons both sizes are 0, so prev and next shrink to nothing and view fills the
    // whole rectangle.
    const float b = Buttons ? kButton * s : 0.f;
    const float gap = Buttons ? 8.f * s : 0.f;
    UiRect prev, next, view;
    if (vertical) {
        prev = {rect.Min, {rect.Max.x, rect.Min.y + b}};
        next = {{rect.Min.x, rect.Max.y - b}, rect.Max};
        view = {{rect.Min.x, prev.Max.y + gap}, {rect.Max.x, next.Min.y - gap}};
    } else {
        prev = {rect.Min, {rect.Min.x + b, rect.Max.y}};
        next = {{rect.Max.x - b, rect.Min.y}, rect.Max};
        view = {{prev.Max.x + gap, rect.Min.y}, {next.Min.x - gap, rect.Max.y}};
    }
    ImDrawList* dl = ImGui::GetWindowDrawList();

    auto arrowButton = [&](const char* id, const UiRect& r, bool can, UiDraw::Arrow dir, bool previous) {
        ImGui::SetCursorScreenPos(ImVec2(r.Min.x, r.Min.y));
        // The button is submitted even when `can` is false, so it keeps its place and a press on
        // it just does nothing.
        if (ImGui::InvisibleButton(id, ImVec2(r.Width(), r.Height())) && can)
            Post([this, previous] { previous ? Previous() : Next(); });
        const bool held = ImGui::IsItemActive();
        UiDraw::RoundedRect(dl, r, UiDraw::Col(held ? UiTheme::SurfaceHover : UiTheme::Surface),
                            UiTheme::ControlRounding * s);
        UiDraw::ArrowHead(dl, r, dir, can ? UiTheme::Turquoise : UiTheme::WhiteSemiTransparent);
    };
    if (Buttons) {
        arrowButton("##prev", prev, CanGoPrevious(), vertical ? UiDraw::Arrow::Up : UiDraw::Arrow::Left, true);
        arrowButton("##next", next, CanGoNext(), vertical ? UiDraw::Arrow::Down : UiDraw::Arrow::Right, false);
    }

    _viewport = vertical ? view.Height() : view.Width();
    // No room is left between the buttons: take up the layout space and keep the last _content for
    // when there is room again.
    if (view.Empty()) {
        ImGui::SetCursorScreenPos(ImVec2(rect.Min.x, rect.Min.y));
        ImGui::Dummy(ImVec2(rect.Width(), rect.Height()));
        return;
    }

    ImGui::SetCursorScreenPos(ImVec2(view.Min.x, view.Min.y));
    const ImGuiWindowFlags flags = ImGuiWindowFlags_NoScrollbar | ImGuiWindowFlags_NoScrollWithMouse |
                                   ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoNav;
    ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(Spacing * s, Spacing * s));
    if (ImGui::BeginChild("##view", ImVec2(view.Width(), view.Height()), false, flags)) {
        ImGui::SetWindowFontScale(s);
        const int frame = ImGui::GetFrameCount();
        const float range = std::max(0.f, _content - _viewport);
        // While _content is still 0 there is no range to turn the position into pixels, so the
        // request stays pending for a later draw.
        if (_pendingApply && _content > 0.f) {
            const float px = ToPixels(NormalizedPosition());
            vertical ? ImGui::SetScrollY(px) : ImGui::SetScrollX(px);
            _pendingApply = false;
            _appliedFrame = frame;
        } else if (frame != _appliedFrame && frame != _appliedFrame + 1 && range > 0.f) {
            // Scrolled by the player (drag or wheel) since: follow it. The frame after a programmatic scroll is
            // skipped, ImGui applies it on its next Begin.
            const float px = vertical ? ImGui::GetScrollY() : ImGui::GetScrollX();
            // The half pixel of tolerance keeps ImGui's rounding of the scroll from passing as a
            // move by the player.
            if (std::abs(px - ToPixels(NormalizedPosition())) > 0.5f) Changed(FromPixels(px));
        }

        // Touch drag and the wheel.
        ImGuiIO& io = ImGui::GetIO();
        const bool hovered =
            ImGui::IsWindowHovered(ImGuiHoveredFlags_ChildWindows | ImGuiHoveredFlags_AllowWhenBlockedByActiveItem);
        // Only a press that begins over the list arms a drag, so a finger sliding in from
        // elsewhere does not scroll it. After EndDrag a new press is needed too.
        if (hovered && ImGui::IsMouseClicked(0)) _dragArmed = true;
        if (!io.MouseDown[0]) _dragArmed = _dragging = false;
        if (_dragArmed && !_dragging && ImGui::IsMouseDragging(0, 10.f * s)) {
            _dragging = true;
            ImGui::ClearActiveID();  // a drag that began on an item scrolls instead of pressing it
        }
        float delta = 0.f;
        // The content follows the finger: moving up by 5 pixels gives a MouseDelta.y of -5 and
        // scrolls 5 further down.
        if (_dragging) delta = -(vertical ? io.MouseDelta.y : io.MouseDelta.x);
        if (hovered && io.MouseWheel != 0.f) delta -= io.MouseWheel * 60.f * s;
        if (delta != 0.f && range > 0.f) {
            const float px = std::clamp((vertical ? ImGui::GetScrollY() : ImGui::GetScrollX()) + delta, 0.f, range);
            vertical ? ImGui::SetScrollY(px) : ImGui::SetScrollX(px);
            // Marks this frame as applied, so the next draw does not read back a scroll that ImGui
            // has yet to take over.
            _appliedFrame = frame;
            Changed(FromPixels(px));
        }

        // The cursor already includes the scroll, as do the items' rectangles, so the extent
        // measured from here is the same wherever the list is scrolled.
        const ImVec2 origin = ImGui::GetCursorScreenPos();
        float extent = 0.f;
        bool first = true;
        for (size_t i = 0; i < Count(); ++i) {
            UiWidget& w = At(i);
            if (!w.Visible) continue;
            if (!vertical && !first) ImGui::SameLine(0.f, Spacing * s);
            first = false;
            w.Draw();
            const UiRect& r = w.LastRect();
            extent = std::max(extent, vertical ? r.Max.y - origin.y : r.Max.x - origin.x);
        }
        _content = extent;
    }
    // ImGui needs EndChild even when BeginChild returned false; in that case _content keeps its
    // last value.
    ImGui::EndChild();
    ImGui::PopStyleVar();
    ImGui::SetCursorScreenPos(ImVec2(rect.Min.x, rect.Min.y));
    ImGui::Dummy(ImVec2(rect.Width(), rect.Height()));
}

}  // namespace engine
