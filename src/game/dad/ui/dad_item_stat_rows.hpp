// The rows of the statistics dialogs: a caption with a value, and a caption over a bar filled to the value's
// share of the category's best.
#pragma once
#include <memory>
#include <string>

#include "engine/ui/ui_row.hpp"
#include "engine/ui/ui_slider.hpp"
#include "engine/ui/ui_text.hpp"
#include "engine/ui/ui_widget.hpp"
#include "game/ui/fill_slider_view.hpp"

namespace DadUi {

// A caption and its value on one line; a row without a caption shows the value alone (the part's name).
class DadItemStatRowText : public engine::UiWidget {
public:
    struct Settings {
        std::string Label;
        std::string Value;
        bool Title = false;  // the value is the dialog's heading
    };
    explicit DadItemStatRowText(Settings settings);

    const std::string& Label() const { return _labelTxt.Text; }
    const std::string& Value() const { return _valueTxt.Text; }

    engine::Vec2 Measure(float available) const override;

protected:
    void DrawContent(const engine::UiRect& rect) override;

private:
    engine::UiText _labelTxt;
    engine::UiText _valueTxt;
};

// A caption above a bar showing the value as a whole number.
class DadItemStatRowSlider : public engine::UiWidget {
public:
    struct Settings {
        std::string Label;
        int Value = 0;
        int MaxValue = 0;
        bool IsInt = true;
    };
    explicit DadItemStatRowSlider(Settings settings);

    const std::string& Label() const { return _labelTxt.Text; }
    const Settings& Values() const { return _settings; }
    engine::UiSlider& Slider() { return _bar; }

    engine::Vec2 Measure(float available) const override;

protected:
    void DrawContent(const engine::UiRect& rect) override;

private:
    Settings _settings;
    engine::UiText _labelTxt;
    engine::UiSlider _bar;
    std::unique_ptr<Ui::FillSliderView> _slider;
};

}  // namespace DadUi
