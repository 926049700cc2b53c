/*
 * Shows the problems of a crane build and offers the way out to the main menu. ShowErrors composes
 * the text and marks the panel's height as stale; the next OnGui measures the visible items, sets
 * the height and lets the base class draw. The height is then kept until ShowErrors runs again.
 */
#include "game/manufacture/errors_manufacture_dlg.hpp"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/ui/ui.hpp"
#include "engine/ui/ui_row.hpp"
#include "game/app/translation.hpp"

namespace Manufacture {

ErrorsManufactureDlg::ErrorsManufactureDlg(LeaveGarage leave)
    : DlgView(Options{.HideBtn = true}), _leave(std::move(leave)) {
    engine::UiPanel& panel = Panel();
    panel.Size = {520.f, 380.f};
    panel.Spacing = 18.f;
    _errorsTxt = &panel.Add<engine::UiText>(std::string());
    _errorsTxt->Wrap = true;
    auto& row = panel.Add<engine::UiRow>();
    row.Align = engine::UiAlign::Center;
    _mainMenuBtn = &row.Add<engine::UiButton>(App::Translation::__("MainMenu"));
    _mainMenuBtn->Size = {220.f, 0.f};
    _mainMenuBtn->OnPressed.SubscribeForever([this] {
        Hide();
        if (_leave) _leave();
    });
}

std::string ErrorsManufactureDlg::FormatErrors(const std::vector<std::string>& errors) {
    std::string text = App::Translation::__("ThereAreIssueWithCraneBuild") + "\n\n";
    for (size_t i = 0; i < errors.size(); ++i) {
        // A lone error stays unnumbered; two come out as "1. " and "2. " before their texts.
        if (errors.size() > 1) text += fmt::format("{}. ", i + 1);
        text += errors[i] + "\n\n";
    }
    return text + App::Translation::__("DoYouStillExitCraft");
}

void ErrorsManufactureDlg::ShowErrors(const std::vector<std::string>& errors) {
    _errorsTxt->Text = FormatErrors(errors);
    // The log keeps what the player was told, for a report of a crane that left unfinished.
    engine::Log::Info("Build check: {}", _errorsTxt->Text);
    _fitted = false;
    Show();
}

void ErrorsManufactureDlg::OnGui() {
    if (!_fitted) {
        const float s = engine::Ui::ScaleFactor();
        engine::UiPanel& panel = Panel();
        // Panel sizes are unscaled while Measure works in scaled units: width 520 with a padding
        // of 20 at scale 2 gives (520 - 40) * 2 = 960.
        const float inner = (panel.Size.x - 2 * panel.Padding.x) * s;
        float height = 0.f;
        int shown = 0;
        for (auto& item : panel.Items()) {
            if (!item->Visible) continue;
            // Only gaps between visible items count: the first adds none, so three items add two.
            height += item->Measure(inner).y + (shown++ > 0 ? panel.Spacing * s : 0.f);
        }
        // Divided back to unscaled units before the padding is added; short texts still get
        // kMinHeight.
        panel.Size.y = std::max(kMinHeight, height / s + 2 * panel.Padding.y);
        _fitted = true;
    }
    DlgView::OnGui();
}

}  // namespace Manufacture
