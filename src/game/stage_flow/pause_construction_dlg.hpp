// The stage's pause dialog, opened by the pause button and the back key: play on, play the stage again from its
// start, or leave for the garage or the main menu. The game stands still while it is open, so neither the crane
// nor the stage's clock moves behind it.
#pragma once
#include "engine/ui/ui_button.hpp"
#include "engine/ui/ui_text.hpp"
#include "game/stage_flow/stage_scenes.hpp"
#include "game/ui/dlg_view.hpp"

namespace App {
class GameFrameController;
}

namespace StageFlow {

class PauseConstructionDlg : public Ui::DlgView {
public:
    // `frame` may be null (nothing to pause).
    PauseConstructionDlg(StageScenes scenes, App::GameFrameController* frame);

    engine::UiButton& BackBtn() { return *_backBtn; }
    engine::UiButton& RestartBtn() { return *_restartBtn; }
    engine::UiButton& ManufactureBtn() { return *_manufactureBtn; }
    engine::UiButton& MainMenuBtn() { return *_mainMenuBtn; }

    void OnAwake() override;
    void OnDestroy() override;

private:
    void SetPaused(bool paused);
    // Leaving never leaves time stopped for the next scene.
    void Leave(const std::function<void()>& go);

    StageScenes _scenes;
    App::GameFrameController* _frame;
    bool _pausedByUs = false;
    engine::UiButton* _backBtn = nullptr;
    engine::UiButton* _restartBtn = nullptr;
    engine::UiButton* _manufactureBtn = nullptr;
    engine::UiButton* _mainMenuBtn = nullptr;
    engine::Subscription _onShow, _onHide;
};

}  // namespace StageFlow
