/*
 * Builds the pause dialog's title and three buttons, and stops the game's time while the dialog is
 * shown. Showing and hiding reach SetPaused through the subscriptions made in OnAwake, so the
 * buttons only have to hide the dialog. Leaving for the menu first passes the optional build
 * check, and clearing is handed to a separate confirmation dialog.
 */
#include "game/dad/ui/pause_manufacture_dlg.hpp"

#include "engine/scene/entity.hpp"
#include "game/app/game_frame_controller.hpp"
#include "game/app/translation.hpp"
#include "game/dad/ui/clear_manufacture_confirm_dlg.hpp"
#include "game/dad/ui/garage_icons.hpp"
#include "game/dad/ui/i_manufacture_exit_check.hpp"

namespace DadUi {

namespace {
constexpr float kWidth = 420.f;
constexpr float kButtonWidth = 320.f;
constexpr float kIcon = 30.f;
}  // namespace

PauseManufactureDlg::PauseManufactureDlg(LoadScene loadScene, IManufactureExitCheck* check, ClearDlgLookup clearDlg,
                                         App::GameFrameController* frame)
    : _loadScene(std::move(loadScene)), _check(check), _clearDlg(std::move(clearDlg)), _frame(frame) {
    engine::UiPanel& panel = Panel();
    panel.Size = {kWidth, 332.f};
    panel.Spacing = 16.f;
    _title = &panel.Add<engine::UiText>(App::Translation::__("Pause"), engine::UiFont::Title);
    _title->Align = engine::UiAlign::Center;
    // The panel owns each button, and the returned pointer only refers to it. The handler captures
    // the member function by value, since this helper's parameters are gone by the time of a
    // press.
    auto button = [&](const char* key, const char* icon, engine::UiButtonStyle style,
                      void (PauseManufactureDlg::*f)()) {
        auto& btn = panel.Add<engine::UiButton>(App::Translation::__(key));
        btn.Style = style;
        btn.Size = {kButtonWidth, 0.f};
        btn.Align = engine::UiAlign::Center;
        btn.Icon = GarageIcons::Icon(icon, kIcon);
        if (style == engine::UiButtonStyle::Primary) btn.IconTint = engine::UiTheme::TextOnAccent;
        btn.OnPressed.SubscribeForever([this, f] { (this->*f)(); });
        return &btn;
    };
    _backBtn = button("Back", "back.svg", engine::UiButtonStyle::Primary, &PauseManufactureDlg::Back);
    _clearBtn = button("ClearGarage", "remove.svg", engine::UiButtonStyle::Danger, &PauseManufactureDlg::Clear);
    _mainMenuBtn = button("MainMenu", "home.svg", engine::UiButtonStyle::Secondary, &PauseManufactureDlg::MainMenu);
}

void PauseManufactureDlg::OnAwake() {
    _onShow = OnShow.Subscribe([this](bool) { SetPaused(true); });
    _onHide = OnHide.Subscribe([this](bool) { SetPaused(false); });
}

void PauseManufactureDlg::OnDestroy() {
    // Time must not stay stopped for the next scene.
    SetPaused(false);
    _onShow.Reset();
    _onHide.Reset();
}

void PauseManufactureDlg::SetPaused(bool paused) {
    // Only a change is passed on. Hiding or destroying a dialog that has not paused the game
    // therefore doesn't lift a pause set elsewhere.
    if (!_frame || paused == _pausedByUs) return;
    _pausedByUs = paused;
    _frame->SetPause(paused);
}

void PauseManufactureDlg::MainMenu() {
    // With no check the list is empty and the menu opens straight away.
    const std::vector<std::string> errors = _check ? _check->CheckStageCrane() : std::vector<std::string>{};
    // The dialog closes in both cases, so the list of errors is not shown while this one is still
    // open.
    Hide();
    if (errors.empty()) {
        if (_loadScene) _loadScene(App::SceneType::MainMenu);
    } else if (_check) {
        _check->ShowErrors(errors);
    }
}

void PauseManufactureDlg::Clear() {
    // The confirmation is switched, not simply shown, so one that is already open would close.
    if (ClearManufactureConfirmDlg* confirm = _clearDlg ? _clearDlg() : nullptr) confirm->Switch();
    Hide();
}

}  // namespace DadUi
