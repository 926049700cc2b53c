/*
 * Keeps a value inside a range and draws it as a slider or a progress bar. Setters pass the value
 * through Sanitize, so _value fits the range and the whole-number setting before it is stored.
 * SetValue raises OnChanged directly, while a drag in DrawContent stores the value at once and
 * posts the event.
 */
#include "engine/ui/ui_slider.hpp"

#include <imgui.h>

#include <algorithm>
#include <cfenv>
#include <cmath>

#include "engine/ui/ui_draw.hpp"

namespace engine {

UiSlider::UiSlider(float min, float max, float value) {
    // The range comes first because the value is clamped against it.
    SetRange(min, max);
    SetValueWithoutNotify(value);
}

float UiSlider::Sanitize(float v) const {
    v = std::clamp(v, _min, _max);
    if (_whole) {
        const float lo = std::ceil(_min);
        // Rounding alone could leave the range: in 0.5..3.7 a value of 3.6 rounds to 4 and is
        // brought back to 3. The inner max keeps the bounds in order, as std::clamp requires, when
        // the range holds no whole number.
        v = std::clamp(std::nearbyint(v), lo, std::max(lo, std::floor(_max)));
    }
    return v;
}

float UiSlider::Normalized() const { return _max > _min ? (_value - _min) / (_max - _min) : 0.f; }

void UiSlider::SetValue(float value) {
    if (!std::isfinite(value)) return;
    const float v = Sanitize(value);
    // Compared after Sanitize, so pushing past the maximum while already there raises nothing.
    if (v == _value) return;
    _value = v;
    OnChanged(v);
}

void UiSlider::SetValueWithoutNotify(float value) {
    if (std::isfinite(value)) _value = Sanitize(value);
}

void UiSlider::SetRange(float min, float max) {
    if (!std::isfinite(min) || !std::isfinite(max)) return;
    _min = min;
    _max = std::max(min, max);
    _value = Sanitize(_value);
}

void UiSlider::SetWholeNumbers(bool whole) {
    _whole = whole;
    _value = Sanitize(_value);
}

std::string UiSlider::PercentText(float value) {
    if (!std::isfinite(value)) return "0%";
    // nearbyint follows the rounding mode, which is round-half-to-even unless someone changed it.
    const int saved = std::fegetround();
    std::fesetround(FE_TONEAREST);
    // A value of 0.375 gives 37.5, which goes to the even 38. The caller's rounding mode is put
    // back right after.
    const double pct = std::nearbyint(double(value) * 100.0);
    std::fesetround(saved);
    return std::to_string(static_cast<long long>(pct)) + "%";
}

Vec2 UiSlider::Measure(float available) const {
    const float s = Ui::ScaleFactor();
    const float w = Size.x > 0.f ? Size.x * s : std::max(available, 40.f * s);
    float h = Size.y > 0.f ? Size.y : (Interactive ? UiTheme::MinTouch : 30.f);
    // Applied before scaling, so the touch minimum is in reference pixels like Size.
    if (Interactive) h = std::max(h, UiTheme::MinTouch);
    return {w, h * s};
}

void UiSlider::DrawContent(const UiRect& rect) {
    const float s = Ui::ScaleFactor();
    ImDrawList* dl = ImGui::GetWindowDrawList();
    const float barH = Interactive ? std::min(rect.Height(), 20.f * s) : rect.Height();
    const float knobR = Interactive ? std::min(rect.Height() * 0.5f, 20.f * s) : 0.f;
    // The bar is inset by the knob's radius at both ends, so the knob stays inside rect at the
    // minimum and the maximum.
    const UiRect bar{{rect.Min.x + knobR, rect.Center().y - barH * 0.5f},
                     {rect.Max.x - knobR, rect.Center().y + barH * 0.5f}};

    if (Interactive) {
        ImGui::BeginDisabled(!Enabled);
        ImGui::InvisibleButton("##slider", ImVec2(rect.Width(), rect.Height()));
        const bool active = ImGui::IsItemActive() && Enabled;
        ImGui::EndDisabled();
        if (active && bar.Width() > 0.f) {
            // A pointer 50 pixels into a 200 pixel bar gives 0.25, so a range of 0..10 yields 2.5,
            // or 2 with whole numbers.
            const float t = Clamp01((ImGui::GetIO().MousePos.x - bar.Min.x) / bar.Width());
            const float before = _value;
            SetValueWithoutNotify(_min + (_max - _min) * t);
            if (_value != before) {
                const float v = _value;
                // The value is copied into the call, so the event carries what this frame set even
                // if _value has moved on by then.
                Post([this, v] { OnChanged(v); });
            }
        }
    } else {
        ImGui::Dummy(ImVec2(rect.Width(), rect.Height()));
    }

    const float rounding = barH * 0.5f;
    UiDraw::RoundedRect(dl, bar, UiDraw::Col(UiDraw::Darken(UiTheme::Surface, 0.25f)), rounding);
    const float t = Normalized();
    const float fillX = bar.Min.x + bar.Width() * t;
    if (t > 0.f) {
        // A bar thinner than its rounding would draw outside itself: keep at least a round cap.
        const float right = std::max(fillX, bar.Min.x + std::min(barH, bar.Width()));
        UiDraw::RoundedRect(dl, {bar.Min, {right, bar.Max.y}}, UiDraw::Col(FillColor), rounding);
        UiDraw::RoundedRect(
            dl,
            {{bar.Min.x + rounding * 0.5f, bar.Min.y + 2 * s},
             {std::max(bar.Min.x + rounding * 0.5f, right - rounding * 0.5f), bar.Min.y + barH * 0.45f}},
            UiDraw::Col(Color{1, 1, 1, 0.14f}), rounding * 0.6f);
    }
    if (Interactive) {
        // The knob sits at the true position fillX, not at the widened end of the fill, so small
        // values still show correctly.
        const ImVec2 c(fillX, bar.Center().y);
        dl->AddCircleFilled(ImVec2(c.x, c.y + 2 * s), knobR, UiDraw::Col(Color{0, 0, 0, 0.3f}));
        dl->AddCircleFilled(c, knobR, UiDraw::Col(UiTheme::Text));
        dl->AddCircleFilled(c, knobR * 0.45f, UiDraw::Col(FillColor));
    }
    if (FillText) {
        const std::string text = FillText(_value);
        if (!text.empty()) {
            ImFont* f = Ui::Font(UiFont::Bold);
            // The text shrinks to 85% of the widget's height when the scaled font would be taller.
            const float size = f ? std::min(f->FontSize * s, std::max(barH, rect.Height()) * 0.85f) : 0.f;
            UiDraw::Text(dl, UiFont::Bold, size, {text}, rect, UiAlign::Center, UiTheme::Text, true, true);
        }
    }
}

}  // namespace engine
