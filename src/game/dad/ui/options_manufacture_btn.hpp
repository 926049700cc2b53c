// The round pause button in the garage's top-left corner: opens and closes the pause dialog.
#pragma once
#include <functional>

#include "engine/scene/component.hpp"
#include "engine/ui/ui_button.hpp"
#include "engine/ui/ui_panel.hpp"

namespace DadUi {

class PauseManufactureDlg;

class OptionsManufactureBtn : public engine::Component {
public:
    static constexpr float kSize = 64.f;  // reference pixels
    static constexpr float kMargin = 16.f;

    using PauseDlgLookup = std::function<PauseManufactureDlg*()>;
    explicit OptionsManufactureBtn(PauseDlgLookup pauseDlg);

    engine::UiButton& Button() { return *_button; }
    // Shows the pause dialog when hidden, hides it when shown.
    void Switch();

    void OnGui() override { _panel.Draw(); }

private:
    PauseDlgLookup _pauseDlg;
    engine::UiPanel _panel;
    engine::UiButton* _button = nullptr;
};

}  // namespace DadUi
