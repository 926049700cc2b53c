// A push button: a label or an icon on a rounded plate, a pressed callback, an optional count badge.
// Never smaller than a finger (48 × 48 px at 1280 × 720).
#pragma once
#include <functional>
#include <string>

#include "engine/core/signal.hpp"
#include "engine/ui/ui.hpp"
#include "engine/ui/ui_widget.hpp"

namespace engine {

enum class UiButtonStyle { Primary, Secondary, Danger, Ghost };

class UiButton : public UiWidget {
public:
    explicit UiButton(std::string label = {}, std::function<void()> onPressed = {});

    std::string Label;
    UiButtonStyle Style = UiButtonStyle::Primary;
    // Reference pixels; a width of 0 fits the label. Both are raised to the touch minimum.
    Vec2 Size{0.f, 0.f};
    UiFont Font = UiFont::Bold;
    UiTexture Icon;  // drawn left of the label, or alone when there is no label
    Color IconTint{1, 1, 1, 1};
    bool Enabled = true;
    // A count in a small circle at the top-right corner; 0 or less shows none.
    int Badge = 0;

    // Raised after the frame's UI is drawn, once per completed tap (press and release over the button).
    Signal<> OnPressed;
    // Raises OnPressed as a tap would (keyboard shortcuts, tests), at once.
    void Press();
    // The pointer is holding the button down.
    bool Held() const { return _held; }

    Vec2 Measure(float available) const override;

protected:
    void DrawContent(const UiRect& rect) override;

private:
    bool _held = false;
};

}  // namespace engine
