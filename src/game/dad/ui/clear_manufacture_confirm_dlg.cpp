#include "game/dad/ui/clear_manufacture_confirm_dlg.hpp"

#include "engine/ui/ui_row.hpp"
#include "game/app/translation.hpp"
#include "game/dad/ui/garage_icons.hpp"
#include "game/storage/i_storage_manufacture_clear_model.hpp"

namespace DadUi {

namespace {
constexpr float kWidth = 480.f;
constexpr float kButtonWidth = 180.f;
}  // namespace

ClearManufactureConfirmDlg::ClearManufactureConfirmDlg(Storage::IStorageManufactureClearModel& clear) : _clear(clear) {
    engine::UiPanel& panel = Panel();
    panel.Size = {kWidth, 280.f};
    panel.Spacing = 18.f;
    auto& title = panel.Add<engine::UiText>(App::Translation::__("ClearGarage"), engine::UiFont::Title);
    title.Align = engine::UiAlign::Center;
    auto& question = panel.Add<engine::UiText>(App::Translation::__("ClearGarageQuestion"));
    question.Wrap = true;
    question.TextAlign = engine::UiAlign::Center;
    question.TextColor = engine::UiTheme::TextMuted;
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
    _clear.ClearStage();
    Hide();
}

}  // namespace DadUi
