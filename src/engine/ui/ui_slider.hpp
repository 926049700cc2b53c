// A horizontal slider the player drags, or (not interactive) a progress bar; either can show a fill text.
#pragma once
#include <functional>
#include <string>

#include "engine/core/signal.hpp"
#include "engine/ui/ui.hpp"
#include "engine/ui/ui_theme.hpp"
#include "engine/ui/ui_widget.hpp"

namespace engine {

class UiSlider : public UiWidget {
public:
    UiSlider(float min = 0.f, float max = 1.f, float value = 0.f);

    // A progress bar when false: drawn the same, without a knob, and taps pass through it.
    bool Interactive = true;
    // Reference pixels; width 0 takes the width left on the line; the height of an interactive slider is raised
    // to the touch minimum.
    Vec2 Size{0.f, 0.f};
    Color FillColor = UiTheme::Accent;
    // The text drawn over the bar, made from the value each frame; none when empty.
    std::function<std::string(float value)> FillText;
    bool Enabled = true;

    float Min() const { return _min; }
    float Max() const { return _max; }
    float Value() const { return _value; }
    // 0..1 between Min and Max.
    float Normalized() const;
    // Clamps to the range (rounded when whole numbers); raises OnChanged when the value changes. Non-finite values
    // are ignored.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    // A maximum below the minimum is taken as the minimum; the value is clamped again (without an event).
    void SetRange(float min, float max);
    void SetMaxValue(float max) { SetRange(_min, max); }
    void SetWholeNumbers(bool whole);
    bool WholeNumbers() const { return _whole; }
    Signal<float> OnChanged;

    // "12%" for 0.125: the value × 100, rounded half to even, and a percent sign.
    static std::string PercentText(float value);

    Vec2 Measure(float available) const override;

protected:
    void DrawContent(const UiRect& rect) override;

private:
    float Sanitize(float v) const;
    float _min = 0.f, _max = 1.f, _value = 0.f;
    bool _whole = false;
};

}  // namespace engine
