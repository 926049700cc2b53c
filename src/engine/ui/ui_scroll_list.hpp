// A scrolling list of widgets, vertical or horizontal, dragged by touch or the wheel, with previous/next buttons
// and a normalised position that can be read and set.
#pragma once
#include "engine/core/signal.hpp"
#include "engine/ui/ui_theme.hpp"
#include "engine/ui/ui_widget.hpp"

namespace engine {

enum class UiDirection { Vertical, Horizontal };

class UiScrollList : public UiWidget, public UiWidgetList {
public:
    explicit UiScrollList(UiDirection direction = UiDirection::Vertical, Vec2 size = {0.f, 0.f})
        : Direction(direction), Size(size) {}

    UiDirection Direction = UiDirection::Vertical;
    // The whole widget in reference pixels, buttons included; 0 takes the space left in the panel.
    Vec2 Size{0.f, 0.f};
    float Spacing = UiTheme::Spacing;  // reference pixels between items
    // Previous/next buttons at the two ends; they turn dim when there is nothing more that way.
    bool Buttons = true;

    // Vertical: 1 at the top, 0 at the bottom. Horizontal: 0 at the left, 1 at the right. A list whose content
    // fits its viewport stays at its start (1 vertical, 0 horizontal).
    float NormalizedPosition() const;
    // Clamped to 0..1; raises OnScrolled when it changes. Before the first draw it applies on that draw.
    void SetNormalizedPosition(float position);
    // Viewport and content lengths along the scroll direction, in screen pixels, from the last draw (0 before).
    float ViewportSize() const { return _viewport; }
    float ContentSize() const { return _content; }
    // The normalised distance one button press moves: viewport / content (1 when everything fits).
    float Step() const;
    // One step towards the start (top or left) or the end (bottom or right).
    void Previous();
    void Next();
    bool CanGoPrevious() const;
    bool CanGoNext() const;
    // Raised with the new normalised position whenever it changes (buttons, drag, wheel or code).
    Signal<float> OnScrolled;
    // Ends the touch drag in progress: an item took the pointer over (a part dragged out of the list). The list
    // stays where it is and follows the pointer again from the next press.
    void EndDrag() { _dragArmed = _dragging = false; }
    bool IsDragging() const { return _dragging; }

    Vec2 Measure(float available) const override;

protected:
    void DrawContent(const UiRect& rect) override;

private:
    // Pixels scrolled from the start for a normalised position, and back.
    float ToPixels(float normalized) const;
    float FromPixels(float pixels) const;
    void Changed(float normalized);

    float _normalized = -1.f;  // -1: at the start, not set yet
    float _viewport = 0.f, _content = 0.f;
    float StartPosition() const { return Direction == UiDirection::Vertical ? 1.f : 0.f; }

    bool _dragArmed = false;
    bool _dragging = false;
    bool _pendingApply = true;
    int _appliedFrame = -1;
};

}  // namespace engine
