/*
 * Builds a bare panel holding a single icon button, whose press is passed on to the pause dialog
 * found through the lookup.
 */
#include "game/dad/ui/options_manufacture_btn.hpp"

#include "game/dad/ui/garage_icons.hpp"
#include "game/dad/ui/pause_manufacture_dlg.hpp"

namespace DadUi {

OptionsManufactureBtn::OptionsManufactureBtn(PauseDlgLookup pauseDlg)
    : _pauseDlg(std::move(pauseDlg)), _panel(engine::UiAnchor::TopLeft, {kSize, kSize}, {kMargin, kMargin}) {
    _panel.Background = false;
    _panel.Shadow = false;
    _panel.Padding = {0.f, 0.f};
    _button = &_panel.Add<engine::UiButton>();
    _button->Style = engine::UiButtonStyle::Secondary;
    _button->Size = {kSize, kSize};
    _button->Icon = GarageIcons::Icon("pause.svg", kSize * 0.6f);
    _button->OnPressed.SubscribeForever([this] { Switch(); });
}

void OptionsManufactureBtn::Switch() {
    // Does nothing when no lookup was given or it finds no dialog; the dialog itself decides
    // between showing and hiding.
    if (PauseManufactureDlg* dlg = _pauseDlg ? _pauseDlg() : nullptr) dlg->Switch();
}

}  // namespace DadUi
