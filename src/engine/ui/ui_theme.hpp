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
    // Dark enough for the light text on it to read (the brighter red was 3.5 : 1).
    static constexpr Color Danger = Color::FromRgb8(196, 43, 50);
    static constexpr Color DangerHover = Color::FromRgb8(201, 52, 58);
    static constexpr Color DangerPressed = Color::FromRgb8(157, 34, 40);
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

    // Every text colour the widgets put on a plate or panel, with that background. Each pair must read:
    // a contrast of at least 4.5 : 1 (the WCAG level for normal text).
    struct TextOn {
        const char* Name;
        Color Text, Background;
    };
    static constexpr float MinTextContrast = 4.5f;
    static constexpr TextOn TextPairs[] = {
        {"text on a panel", Text, Panel},
        {"muted text on a panel", TextMuted, Panel},
        {"accent text on a panel (values, prices)", Accent, Panel},
        {"text on a surface (cards, secondary buttons)", Text, Surface},
        {"text on a hovered surface", Text, SurfaceHover},
        {"muted text on a surface", TextMuted, Surface},
        {"accent text on a surface", Accent, Surface},
        {"accent text on a held card", Accent, SurfaceHover},
        {"primary button", TextOnAccent, Accent},
        {"hovered primary button", TextOnAccent, AccentHover},
        {"pressed primary button", TextOnAccent, AccentPressed},
        {"danger button and count badge", Text, Danger},
        {"hovered danger button", Text, DangerHover},
        {"pressed danger button", Text, DangerPressed},
    };
};

// The WCAG contrast ratio of two colours (1 to 21). A background with alpha is taken over black and over white,
// and the lower ratio counts: it must read over whatever shows through.
float ContrastRatio(Color text, Color background);

// Refines the application's ImGui style to this palette (raw ImGui widgets then match the game's own).
// Call once after the UI is set up.
void ApplyGameTheme();

}  // namespace engine
