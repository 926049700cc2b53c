// The game's look: one palette, rounded panels, readable type and touch-sized controls.
#pragma once
#include "engine/core/math.hpp"

namespace engine {

struct UiTheme {
    // Palette.
    static constexpr Color Panel = Color::FromRgb8(27, 33, 46, 246);
    static constexpr Color PanelEdge = Color::FromRgb8(255, 255, 255, 22);
    static constexpr Color Surface = Color::FromRgb8(44, 54, 72);
    static constexpr Color SurfaceHover = Color::FromRgb8(56, 68, 90);
    static constexpr Color Accent = Color::FromRgb8(247, 162, 36);
    static constexpr Color AccentHover = Color::FromRgb8(255, 184, 76);
    static constexpr Color AccentPressed = Color::FromRgb8(210, 126, 16);
    static constexpr Color Turquoise = Color(0.0706f, 0.9333f, 0.9333f, 1.f);
    static constexpr Color WhiteSemiTransparent = Color(1.f, 1.f, 1.f, 0.2f);
    static constexpr Color Text = Color::FromRgb8(246, 242, 231);
    static constexpr Color TextMuted = Color::FromRgb8(160, 171, 189);
    static constexpr Color TextOnAccent = Color::FromRgb8(38, 26, 8);
    static constexpr Color Danger = Color::FromRgb8(229, 72, 77);
    static constexpr Color DangerHover = Color::FromRgb8(242, 101, 105);
    static constexpr Color Success = Color::FromRgb8(62, 207, 128);
    static constexpr Color Shadow = Color::FromRgb8(0, 0, 0, 110);
    static constexpr Color Dim = Color::FromRgb8(8, 10, 16, 160);

    // Shapes, in pixels at the 1280 × 720 reference size.
    static constexpr float PanelRounding = 20.f;
    static constexpr float ControlRounding = 12.f;
    static constexpr float Padding = 24.f;
    static constexpr float Spacing = 14.f;
    static constexpr float MinTouch = 48.f;  // the smallest button, toggle or slider a finger can hit
    static constexpr float ButtonHeight = 60.f;
    static constexpr float ShadowOffset = 6.f;
};

// Refines the application's ImGui style to this palette (raw ImGui widgets then match the game's own).
// Call once after the UI is set up.
void ApplyGameTheme();

}  // namespace engine
