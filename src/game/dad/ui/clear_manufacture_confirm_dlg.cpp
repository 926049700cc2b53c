/*
 * Builds the yes/no dialog for emptying the garage and keeps the refund shown in it current. The
 * constructor lays out the rows once with a blank refund line; OnStart fills that line and refills
 * it on each show signal. Both answers hide the dialog, but only Yes goes through the clear model
 * first.
 */
#include "game/dad/ui/clear_manufacture_confirm_dlg.hpp"

#include "engine/localization/localization.hpp"
#include "engine/ui/ui_row.hpp"
#include "game/app/translation.hpp"
#include "game/config/config_model.hpp"
#include "game/dad/ui/garage_icons.hpp"
#include "game/storage/i_storage_manufacture_clear_model.hpp"

namespace DadUi {

namespace {
constexpr float kWidth = 480.f;
constexpr float kButtonWidth = 180.f;
}  // namespace

ClearManufactureConfirmDlg::ClearManufactureConfirmDlg(Storage::IStorageManufactureClearModel& clear) : _clear(clear) {
    engine::UiPanel& panel = Panel();
    panel.Size = {kWidth, 300.f};
    panel.Spacing = 18.f;
    auto& title = panel.Add<engine::UiText>(App::Translation::__("ClearGarage"), engine::UiFont::Title);
    title.Align = engine::UiAlign::Center;
    auto& question = panel.Add<engine::UiText>(App::Translation::__("ClearGarageQuestion"));
    question.Wrap = true;
    question.TextAlign = engine::UiAlign::Center;
    question.TextColor = engine::UiTheme::TextMuted;
    // Created empty and kept as a pointer, because RefreshRefund rewrites it while the other texts
    // stay as built.
    _refund = &panel.Add<engine::UiText>("", engine::UiFont::Bold);
    _refund->Align = engine::UiAlign::Center;
    _refund->TextColor = engine::UiTheme::Accent;
    auto& row = panel.Add<engine::UiRow>();
    row.Align = engine::UiAlign::Center;
    row.Spacing = 20.f;
    _noBtn = &row.Add<engine::UiButton>(App::Translation::__("No"));
    _noBtn->Style = engine::UiButtonStyle::Secondary;
    _noBtn->Size = {kButtonWidth, 0.f};
    _noBtn->OnPressed.SubscribeForever([this] { No(); });
    _yesBtn = &row.Add<engine::UiButton>(App::Translation::__("Yes"));
    _yesBtn->Style = engine::UiButtonStyle::Danger;
    _yesBtn->Size = {kButtonWidth, 0.f};
    _yesBtn->Icon = GarageIcons::Icon("remove.svg", 30.f);
    _yesBtn->OnPressed.SubscribeForever([this] { Yes(); });
}

void ClearManufactureConfirmDlg::Yes() {
    // The model works out the refund itself; the sum on screen is only text and is not passed
    // back.
    _clear.ClearAndRefund();
    Hide();
}

void ClearManufactureConfirmDlg::OnStart() {
    Ui::DlgView::OnStart();
    // Parts may change between two showings, so the sum is asked for again each time; the flag the
    // signal carries is ignored.
    _onShow = OnShow.Subscribe([this](bool) { RefreshRefund(); });
    RefreshRefund();
}

void ClearManufactureConfirmDlg::RefreshRefund() {
    if (!_refund) return;
    const std::string sum = Config::ConfigModel::Money::FormatMoney0(_clear.RefundSum());
    // A string table without the sentence still shows the sum.
    const std::string text = App::Translation::__("ClearGarageRefund");
    // With "{0}" in the sentence the sum takes its place; without it, a sum formatted as "50"
    // shows as "+50".
    _refund->Text = text.find("{0}") != std::string::npos ? engine::Localization::Format(text, sum) : "+" + sum;
}

}  // namespace DadUi
