/*
 * Draws a switch that fills its rectangle with one tappable area, then paints the track, knob and
 * label over it. A tap flips the value during drawing but defers the event, while a set from code
 * raises it immediately. The knob position trails the value and moves only when the widget is
 * drawn.
 */
#include "engine/ui/ui_toggle.hpp"

#include <imgui.h>

#include <algorithm>

#include "engine/ui/ui_draw.hpp"
#include "engine/ui/ui_theme.hpp"

namespace engine {

namespace {
constexpr float kSwitchW = 76.f, kSwitchH = 40.f;
}

void UiToggle::SetValue(bool value) {
    if (value == _value) return;
    // Stored before the event is raised, so a handler that reads Value() sees the new state.
    _value = value;
    OnChanged(value);
}

Vec2 UiToggle::Measure(float /*available*/) const {
    const float s = Ui::ScaleFactor();
    // At scale 1 this is max(48, 40 + 12) = 52 pixels.
    const float h = std::max(UiTheme::MinTouch, kSwitchH + 12.f) * s;
    if (Width > 0.f) return {Width * s, h};
    const float label = Label.empty() ? 0.f : Ui::TextSize(Font, Label).x + 20.f * s;
    return {label + kSwitchW * s, h};
}

void UiToggle::DrawContent(const UiRect& rect) {
    const float s = Ui::ScaleFactor();
    ImGui::BeginDisabled(!Enabled);
    const bool tapped = ImGui::InvisibleButton("##toggle", ImVec2(rect.Width(), rect.Height()));
    const bool hovered = ImGui::IsItemHovered();
    ImGui::EndDisabled();
    if (tapped && Enabled) {
        // The value flips at once so the switch answers the tap; the event follows after the frame's UI.
        _value = !_value;
        // The copy fixes what this tap reports, even if the value changes again before the posted
        // call runs.
        const bool v = _value;
        Post([this, v] { OnChanged(v); });
    }

    const float target = _value ? 1.f : 0.f;
    // The negative start marks a switch not drawn yet; it appears at its value without sliding
    // there.
    if (_knob < 0.f) _knob = target;
    // At 60 frames a second each frame covers 0.2 of the remaining gap. The cap makes frames of
    // 1/12 second or longer land exactly instead of overshooting.
    const float step = std::min(1.f, ImGui::GetIO().DeltaTime * 12.f);
    _knob += (target - _knob) * step;
    if (std::abs(_knob - target) < 0.01f) _knob = target;

    ImDrawList* dl = ImGui::GetWindowDrawList();
    const float sw = kSwitchW * s, sh = kSwitchH * s;
    const UiRect track{{rect.Max.x - sw, rect.Center().y - sh * 0.5f}, {rect.Max.x, rect.Center().y + sh * 0.5f}};
    const Color off = hovered ? UiTheme::SurfaceHover : UiTheme::Surface;
    const Color fill = Color::Lerp(off, UiTheme::Accent, _knob);
    UiDraw::RoundedRect(dl, track, UiDraw::Col(fill), sh * 0.5f);
    const float r = sh * 0.5f - 4.f * s;
    // At scale 1 the centre travels from 20 to 56 pixels inside the 76-pixel track.
    const ImVec2 c(track.Min.x + sh * 0.5f + (sw - sh) * _knob, track.Center().y);
    dl->AddCircleFilled(ImVec2(c.x, c.y + 2 * s), r, UiDraw::Col(Color{0, 0, 0, 0.25f}));
    dl->AddCircleFilled(c, r, UiDraw::Col(UiTheme::Text));
    if (!Label.empty()) {
        ImFont* f = Ui::Font(Font);
        UiDraw::Text(dl, Font, f ? f->FontSize * s : 0.f, {Label}, {rect.Min, {track.Min.x - 12 * s, rect.Max.y}},
                     UiAlign::Start, UiTheme::Text, true);
    }
}

}  // namespace engine
