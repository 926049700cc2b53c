// Widgets side by side, measured as one (so a row of buttons can be centred), vertically centred on the row.
#pragma once
#include "engine/ui/ui_theme.hpp"
#include "engine/ui/ui_widget.hpp"

namespace engine {

class UiRow : public UiWidget, public UiWidgetList {
public:
    float Spacing = UiTheme::Spacing;  // reference pixels between widgets

    Vec2 Measure(float available) const override;

protected:
    void DrawContent(const UiRect& rect) override;
};

}  // namespace engine
