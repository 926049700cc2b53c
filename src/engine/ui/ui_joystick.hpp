// An on-screen analogue stick: a round base and a knob the finger drags. The value is the knob's offset from the
// centre as a vector in -1..1 (x right, y up, length at most 1); letting go puts it back in the middle. Each
// stick follows the one touch that began on it, so two sticks work under two thumbs at once, and the mouse
// (touch 0) drags it as well.
#pragma once
#include "engine/core/math.hpp"
#include "engine/ui/ui_widget.hpp"

namespace engine {

class Input;

enum class UiJoystickAxes { Both, Horizontal, Vertical };

class UiJoystick : public UiWidget {
public:
    explicit UiJoystick(const Input& input, UiJoystickAxes axes = UiJoystickAxes::Both);

    UiJoystickAxes Axes;
    // The base's diameter in reference pixels; never less than a finger.
    float Diameter = 200.f;
    // A disabled stick takes no new touch and lets go of the one it had.
    bool Enabled = true;

    Vec2 Value() const { return _value; }
    float Horizontal() const { return _value.x; }
    float Vertical() const { return _value.y; }
    bool Held() const { return _touch >= 0; }
    // The touch holding the knob, -1 while none does.
    int TouchId() const { return _touch; }

    // Shows the knob at `value` while no finger holds it (a tutorial or a recording moves it from code); a touch
    // wins over it. Zero puts it back in the middle.
    void SetShownValue(Vec2 value);
    // Lets go as if the finger had lifted.
    void Release();

    // The knob's travel from the centre, as a share of the base's radius.
    static constexpr float kTravel = 0.62f;
    static constexpr float kKnobShare = 0.40f;  // knob diameter / base diameter

    Vec2 Measure(float available) const override;

protected:
    void DrawContent(const UiRect& rect) override;

private:
    void Follow(Vec2 pointer, const UiRect& rect);
    Vec2 Constrain(Vec2 v) const;

    const Input& _input;
    int _touch = -1;
    Vec2 _value;
    Vec2 _shown;
};

}  // namespace engine
