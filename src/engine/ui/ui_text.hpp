// A text label: colour and alpha, regular, bold or title type, word wrap, a box width and alignment.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/ui.hpp"
#include "engine/ui/ui_theme.hpp"
#include "engine/ui/ui_widget.hpp"

namespace engine {

class UiText : public UiWidget {
public:
    explicit UiText(std::string text = {}, UiFont font = UiFont::Regular) : Text(std::move(text)), Font(font) {}

    std::string Text;
    UiFont Font = UiFont::Regular;
    Color TextColor = UiTheme::Text;
    // Breaks lines at the box width (the width left on the line when Width is 0).
    bool Wrap = false;
    // Box width in reference pixels; 0 fits the text (or the available width when wrapping).
    float Width = 0.f;
    // Alignment of the lines inside the box.
    UiAlign TextAlign = UiAlign::Start;
    // A soft drop shadow, for text over the world.
    bool Shadow = false;

    void SetBold(bool bold) { Font = bold ? UiFont::Bold : UiFont::Regular; }
    Vec2 Measure(float available) const override;

protected:
    void DrawContent(const UiRect& rect) override;

private:
    float BoxWidth(float available) const;
    mutable std::vector<std::string_view> _lines;  // the last wrap, kept so that drawing allocates nothing
};

}  // namespace engine
