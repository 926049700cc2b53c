// The garage's pause dialog: back to building, clear the garage (after confirming), or leave for the main menu
// once the design passes the build check. The game stands still while it is open.
#pragma once
#include <functional>

#include "engine/ui/ui_button.hpp"
#include "engine/ui/ui_text.hpp"
#include "game/app/scene_type.hpp"
#include "game/ui/dlg_view.hpp"

namespace App {
class GameFrameController;
}

namespace DadUi {

class ClearManufactureConfirmDlg;
class IManufactureExitCheck;

class PauseManufactureDlg : public Ui::DlgView {
public:
    using LoadScene = std::function<void(App::SceneType)>;
    using ClearDlgLookup = std::function<ClearManufactureConfirmDlg*()>;

    // `check` and `frame` may be null (no build check: the menu is always allowed; nothing to pause).
    PauseManufactureDlg(LoadScene loadScene, IManufactureExitCheck* check, ClearDlgLookup clearDlg,
                        App::GameFrameController* frame);

    engine::UiButton& MainMenuBtn() { return *_mainMenuBtn; }
    engine::UiButton& BackBtn() { return *_backBtn; }
    engine::UiButton& ClearBtn() { return *_clearBtn; }

    void MainMenu();
    void Back() { Hide(); }
    void Clear();

    void OnAwake() override;
    void OnDestroy() override;

private:
    void SetPaused(bool paused);

    LoadScene _loadScene;
    IManufactureExitCheck* _check;
    ClearDlgLookup _clearDlg;
    App::GameFrameController* _frame;
    bool _pausedByUs = false;
    engine::UiText* _title = nullptr;
    engine::UiButton* _backBtn = nullptr;
    engine::UiButton* _clearBtn = nullptr;
    engine::UiButton* _mainMenuBtn = nullptr;
    engine::Subscription _onShow, _onHide;
};

}  // namespace DadUi
