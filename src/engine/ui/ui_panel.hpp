// A rounded panel holding widgets, anchored to the screen or standing at a point of the world.
// Sizes and offsets are reference pixels (1280 × 720), scaled with the screen. Call Draw() from OnGui();
// panels drawn later in a frame sit on top of earlier ones.
#pragma once
#include <functional>
#include <string>

#include "engine/core/math.hpp"
#include "engine/core/signal.hpp"
#include "engine/ui/ui_rect.hpp"
#include "engine/ui/ui_theme.hpp"
#include "engine/ui/ui_widget.hpp"

namespace engine {

class UiPanel : public UiWidgetList {
public:
    UiPanel();
    UiPanel(UiAnchor anchor, Vec2 size, Vec2 offset = {0.f, 0.f});
    UiPanel(const UiPanel&) = delete;
    UiPanel& operator=(const UiPanel&) = delete;

    // Screen placement: the panel's `Anchor` point sits at the screen's `Anchor` point, moved by `Offset`
    // (y down). A size component of 0 or less spans the whole screen that way.
    UiAnchor Anchor = UiAnchor::Center;
    Vec2 Offset{0.f, 0.f};
    Vec2 Size{400.f, 300.f};
    // Added to Offset; dialogs slide with it.
    Vec2 SlideOffset{0.f, 0.f};

    // World placement: when set, the panel's `Anchor` point sits at WorldToScreen(WorldPosition), moved by
    // `Offset`. Typically the camera's world-to-screen conversion.
    std::function<Vec2(Vec2)> WorldToScreen;
    Vec2 WorldPosition{0.f, 0.f};

    bool Visible = true;
    float Alpha = 1.f;
    bool Background = true;
    Color BackgroundColor = UiTheme::Panel;
    float Rounding = UiTheme::PanelRounding;
    bool Shadow = true;
    Vec2 Padding{UiTheme::Padding, UiTheme::Padding};
    float Spacing = UiTheme::Spacing;
    // Takes the pointer: taps on it reach its widgets, not the world, and Ui::IsPointerOverUi() is true over it.
    // A panel that does not (a label over the world) lets every tap through, its widgets included.
    bool BlocksPointer = true;
    // Raised after the frame's UI when the panel's own background (not a widget) is tapped.
    Signal<> OnTapped;

    // The rectangle it would take now, in screen pixels.
    UiRect ComputeRect() const;
    // Where it was drawn in this frame or the previous one; empty when it was not drawn (hidden, off screen).
    UiRect Rect() const;
    void Draw();

private:
    int _id;
    UiRect _rect;
    int _drawnFrame = -10;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace engine
