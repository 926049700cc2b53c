// An on/off switch with a label; its value can be set from code without raising the change event.
#pragma once
#include <string>

#include "engine/core/signal.hpp"
#include "engine/ui/ui.hpp"
#include "engine/ui/ui_widget.hpp"

namespace engine {

class UiToggle : public UiWidget {
public:
    explicit UiToggle(std::string label = {}, bool value = false) : Label(std::move(label)), _value(value) {}

    std::string Label;
    UiFont Font = UiFont::Regular;
    // Reference pixels; 0 fits the label and the switch.
    float Width = 0.f;
    bool Enabled = true;

    bool Value() const { return _value; }
    // Raises OnChanged when the value changes.
    void SetValue(bool value);
    void SetValueWithoutNotify(bool value) { _value = value; }
    // Raised after the frame's UI is drawn when a tap flips it, or at once from SetValue.
    Signal<bool> OnChanged;

    Vec2 Measure(float available) const override;

protected:
    void DrawContent(const UiRect& rect) override;

private:
    bool _value = false;
    float _knob = -1.f;  // drawn knob position 0..1, eased toward the value
};

}  // namespace engine
