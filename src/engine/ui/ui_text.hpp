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
    // Wrapped text too long for one line first shrinks its font, down to this share of the size, before it
    // breaks a line. A word of Latin letters is never broken: for one word wider than the box the font goes
    // smaller still. Chinese and Japanese break between characters, only when the smallest size is too wide.
    float MinFontScale = 1.f;

    void SetBold(bool bold) { Font = bold ? UiFont::Bold : UiFont::Regular; }
    Vec2 Measure(float available) const override;

protected:
    void DrawContent(const UiRect& rect) override;

private:
    float BoxWidth(float available) const;
    // The font size in pixels the text is drawn at in a box `box` pixels wide.
    float FittedSize(float box) const;
    mutable std::vector<std::string_view> _lines;  // the last wrap, kept so that drawing allocates nothing
};

}  // namespace engine
