#include "game/dad/ui/a_stats_dlg.hpp"

#include <algorithm>

#include "engine/ui/ui.hpp"
#include "engine/ui/ui_theme.hpp"

namespace DadUi {

namespace {
Ui::DlgView::Options StatsOptions() {
    Ui::DlgView::Options o;
    o.HideBtn = true;
    // The player keeps building while reading it.
    o.DimBackground = false;
    return o;
}
}  // namespace

AStatsDlg::AStatsDlg() : Ui::DlgView(StatsOptions()) {
    Panel().Size = {kWidth, 200.f};
    // Beside the top of the parts panel, whose entries open it, leaving the middle of the grid free.
    Panel().Anchor = engine::UiAnchor::TopRight;
    Panel().Offset = {-kRightOffset, kTopOffset};
}

void AStatsDlg::FillIn() {
    FillInContent();
    // Measured on the next draw: text sizes are known only inside a UI frame.
    _contentFitted = false;
}

void AStatsDlg::OnStart() {
    Ui::DlgView::OnStart();
    // A dialog filled while hidden was never drawn at its new size: fit it as it comes in.
    _onOwnShow = OnShow.Subscribe([this](bool) { _contentFitted = false; });
}

void AStatsDlg::FitContent() {
    const float s = engine::Ui::ScaleFactor();
    engine::UiPanel& panel = Panel();
    const float inner = (panel.Size.x - 2 * panel.Padding.x) * s;
    float height = 0.f;
    int shown = 0;
    for (auto& row : panel.Items()) {
        if (!row->Visible) continue;
        height += row->Measure(inner).y + (shown++ > 0 ? panel.Spacing * s : 0.f);
    }
    // The close button sits in the top-right corner: keep the first row clear of it.
    panel.Size.y = std::max(engine::UiTheme::MinTouch * 2, height / s + 2 * panel.Padding.y);
    _contentFitted = true;
}

void AStatsDlg::OnGui() {
    if (!_contentFitted) FitContent();
    Ui::DlgView::OnGui();
}

}  // namespace DadUi
