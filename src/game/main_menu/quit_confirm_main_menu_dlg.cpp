/*
 * Builds the quit question, registers it with the UI repository and supplies the callback that
 * toggles it. Install stores a maker for the dialog, and QuitToggle's callback later fetches the
 * dialog by its type and switches it. The act of quitting is passed in as a function, so the
 * dialog itself is not tied to how the game ends.
 */
#include "game/main_menu/quit_confirm_main_menu_dlg.hpp"

#include "engine/core/log.hpp"
#include "engine/di/container.hpp"
#include "engine/scene/entity.hpp"
#include "engine/ui/ui_row.hpp"
#include "game/app/translation.hpp"
#include "game/core/scene_utils.hpp"
#include "game/ui/ui_static_repository.hpp"

namespace MainMenu {

namespace {
constexpr float kWidth = 460.f;
// Two buttons and the gap of 20 take 360 of the panel's 460, so a wider button must still leave
// room for the padding.
constexpr float kButtonWidth = 170.f;
}  // namespace

QuitConfirmMainMenuDlg::QuitConfirmMainMenuDlg(QuitAction quit) : _quit(std::move(quit)) {
    engine::UiPanel& panel = Panel();
    panel.Size = {kWidth, 190.f};
    panel.Spacing = 24.f;
    auto& title = panel.Add<engine::UiText>(App::Translation::__("QuitGame"), engine::UiFont::Title);
    title.Align = engine::UiAlign::Center;
    title.Wrap = true;
    title.TextAlign = engine::UiAlign::Center;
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
    _yesBtn->OnPressed.SubscribeForever([this] { Yes(); });
}

void QuitConfirmMainMenuDlg::Yes() {
    // Calling an empty std::function throws, so a dialog made without an action ignores the press.
    if (_quit) _quit();
}

void MainMenuUiInstaller::Install(engine::Container& c) {
    Ui::UiStaticRepository* ui = c.TryResolve<Ui::UiStaticRepository>();
    if (!ui) {
        engine::Log::Error("MainMenuUiInstaller: the main menu has no UiStaticRepository; its dialogs are left out");
        return;
    }
    ui->AddOrigin<QuitConfirmMainMenuDlg>(
        "QuitConfirmMainMenuDlg", [](engine::Entity& root, engine::Container&, const Ui::UiArgs&) {
            root.AddComponent<QuitConfirmMainMenuDlg>([] { Core::SceneUtils::Quit(); });
        });
}

std::function<void(const std::string&)> MainMenuUiInstaller::QuitToggle(engine::Container& c) {
    // Looked up once, when the callback is made; the callback keeps the plain pointer, so the
    // repository must outlive it. With no repository or no dialog the key does nothing.
    Ui::UiStaticRepository* ui = c.TryResolve<Ui::UiStaticRepository>();
    return [ui](const std::string&) {
        if (QuitConfirmMainMenuDlg* dlg = ui ? ui->Get<QuitConfirmMainMenuDlg>(true) : nullptr) dlg->Switch();
    };
}

}  // namespace MainMenu
