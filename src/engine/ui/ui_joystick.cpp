#include "engine/ui/ui_joystick.hpp"

#include <imgui.h>

#include <algorithm>
#include <cmath>

#include "engine/input/input.hpp"
#include "engine/ui/ui.hpp"
#include "engine/ui/ui_draw.hpp"
#include "engine/ui/ui_theme.hpp"

namespace engine {

UiJoystick::UiJoystick(const Input& input, UiJoystickAxes axes) : Axes(axes), _input(input) {}

Vec2 UiJoystick::Measure(float /*available*/) const {
    const float d = std::max(Diameter, UiTheme::MinTouch) * Ui::ScaleFactor();
    return {d, d};
}

void UiJoystick::SetShownValue(Vec2 value) { _shown = Constrain(value); }

void UiJoystick::Release() {
    _touch = -1;
    _value = {};
}

Vec2 UiJoystick::Constrain(Vec2 v) const {
    if (!std::isfinite(v.x) || !std::isfinite(v.y)) return {};
    if (Axes == UiJoystickAxes::Horizontal) v.y = 0;
    if (Axes == UiJoystickAxes::Vertical) v.x = 0;
    const float len = std::sqrt(v.x * v.x + v.y * v.y);
    return len > 1.f ? v * (1.f / len) : v;
}

void UiJoystick::Follow(Vec2 pointer, const UiRect& rect) {
    const float travel = rect.Width() * 0.5f * kTravel;
    if (travel <= 0) return;
    const Vec2 d = pointer - rect.Center();
    _value = Constrain({d.x / travel, -d.y / travel});
}

void UiJoystick::DrawContent(const UiRect& rect) {
    // The frame's pointer events, in order: a touch that begins on the base takes the knob, only that touch
    // moves it, and its end lets go.
    if (!Enabled) Release();
    for (const InputEvent& e : _input.Events()) {
        switch (e.Type) {
            case InputEvent::Kind::Down: {
                const Vec2 c = rect.Center();
                const float r = rect.Width() * 0.5f;
                const Vec2 d = e.Position - c;
                if (_touch < 0 && Enabled && d.x * d.x + d.y * d.y <= r * r) {
                    _touch = e.Id;
                    Follow(e.Position, rect);
                }
                break;
            }
            case InputEvent::Kind::Move:
                if (e.Id == _touch) Follow(e.Position, rect);
                break;
            case InputEvent::Kind::Up:
                if (e.Id == _touch) Release();
                break;
            default:
                break;
        }
    }
    // A touch that ended while the stick was not drawn (hidden, another screen) is let go of now.
    if (_touch >= 0) {
        const auto& touches = _input.Touches();
        const bool alive = std::any_of(touches.begin(), touches.end(), [this](const Touch& t) {
            return t.Id == _touch && t.Phase != TouchPhase::Ended;
        });
        if (!alive) Release();
    }

    // The primary pointer's drag belongs to the stick, not to the world or a button it passes over.
    HitArea(rect);

    const float s = Ui::ScaleFactor();
    ImDrawList* dl = ImGui::GetWindowDrawList();
    const Vec2 c = rect.Center();
    const float r = rect.Width() * 0.5f;
    // The base: a dark disc with a light rim, and the slot the knob runs in.
    UiDraw::RoundedRect(dl, {rect.Min + Vec2{0, 4 * s}, rect.Max + Vec2{0, 4 * s}}, UiDraw::Col(Color{0, 0, 0, 0.28f}),
                        r);
    UiDraw::RoundedRect(dl, rect, UiDraw::Col(UiTheme::PanelEdge), r);
    const float rim = 4.f * s;
    UiDraw::RoundedRect(dl, {rect.Min + Vec2{rim, rim}, rect.Max - Vec2{rim, rim}},
                        UiDraw::Col(Color{UiTheme::Panel.r, UiTheme::Panel.g, UiTheme::Panel.b, 0.78f}), r - rim);
    const float travel = r * kTravel;
    const float slot = r * 0.34f;
    const Color slotColor{0, 0, 0, 0.38f};
    if (Axes == UiJoystickAxes::Horizontal)
        UiDraw::RoundedRect(
            dl, {{c.x - travel - slot * 0.5f, c.y - slot * 0.5f}, {c.x + travel + slot * 0.5f, c.y + slot * 0.5f}},
            UiDraw::Col(slotColor), slot * 0.5f);
    else if (Axes == UiJoystickAxes::Vertical)
        UiDraw::RoundedRect(
            dl, {{c.x - slot * 0.5f, c.y - travel - slot * 0.5f}, {c.x + slot * 0.5f, c.y + travel + slot * 0.5f}},
            UiDraw::Col(slotColor), slot * 0.5f);
    else
        UiDraw::RoundedRect(dl, {c - Vec2{travel, travel}, c + Vec2{travel, travel}}, UiDraw::Col(slotColor), travel);

    // Arrows at the ends of each axis the stick has.
    const float a = r * 0.22f;
    const float at = r * 0.84f;
    const Color arrow = UiTheme::Text;
    if (Axes != UiJoystickAxes::Vertical) {
        UiDraw::ArrowHead(dl, {{c.x - at - a * 0.5f, c.y - a * 0.5f}, {c.x - at + a * 0.5f, c.y + a * 0.5f}},
                          UiDraw::Arrow::Left, arrow);
        UiDraw::ArrowHead(dl, {{c.x + at - a * 0.5f, c.y - a * 0.5f}, {c.x + at + a * 0.5f, c.y + a * 0.5f}},
                          UiDraw::Arrow::Right, arrow);
    }
    if (Axes != UiJoystickAxes::Horizontal) {
        UiDraw::ArrowHead(dl, {{c.x - a * 0.5f, c.y - at - a * 0.5f}, {c.x + a * 0.5f, c.y - at + a * 0.5f}},
                          UiDraw::Arrow::Up, arrow);
        UiDraw::ArrowHead(dl, {{c.x - a * 0.5f, c.y + at - a * 0.5f}, {c.x + a * 0.5f, c.y + at + a * 0.5f}},
                          UiDraw::Arrow::Down, arrow);
    }

    // The knob, where the finger (or the code) holds it; a held knob is a shade darker, as a pressed button.
    const Vec2 shown = Held() ? _value : _shown;
    const Vec2 k = c + Vec2{shown.x * travel, -shown.y * travel};
    const float kr = r * kKnobShare;
    const Color fill = Held() ? UiTheme::AccentPressed : UiTheme::Accent;
    UiDraw::RoundedRect(dl, {k - Vec2{kr, kr} + Vec2{0, 5 * s}, k + Vec2{kr, kr} + Vec2{0, 5 * s}},
                        UiDraw::Col(UiDraw::Darken(fill, 0.45f)), kr);
    UiDraw::RoundedRect(dl, {k - Vec2{kr, kr}, k + Vec2{kr, kr}}, UiDraw::Col(fill), kr);
    const float dot = kr * 0.32f;
    UiDraw::RoundedRect(dl, {k - Vec2{dot, dot}, k + Vec2{dot, dot}}, UiDraw::Col(UiDraw::Darken(fill, 0.18f)), dot);
}

}  // namespace engine
