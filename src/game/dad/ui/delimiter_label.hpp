// A heading row of the parts panel: the category's name between two thin rules.
#pragma once
#include <string>

#include "engine/ui/ui_text.hpp"
#include "engine/ui/ui_widget.hpp"

namespace DadUi {

class DelimiterLabel : public engine::UiWidget {
public:
    struct Settings {
        std::string Label;  // a key of the main string table
    };
    explicit DelimiterLabel(const Settings& settings);

    const std::string& Key() const { return _key; }
    const std::string& Text() const { return _labelTxt.Text; }

    engine::Vec2 Measure(float available) const override;

protected:
    void DrawContent(const engine::UiRect& rect) override;

private:
    std::string _key;
    engine::UiText _labelTxt;
};

}  // namespace DadUi
