/*
 * Builds the pause dialog and ties the game's pause to its visibility. The constructor lays out
 * the buttons, OnAwake subscribes to the show and hide signals, and both end in SetPaused, which
 * remembers whether this dialog holds the pause. Back just hides; the other buttons go through
 * Leave, which lets time run again before the scene call.
 */
#include "game/stage_flow/pause_construction_dlg.hpp"

#include "game/app/game_frame_controller.hpp"
#include "game/app/translation.hpp"
#include "game/stage_flow/stage_dlg_style.hpp"

namespace StageFlow {

PauseConstructionDlg::PauseConstructionDlg(StageScenes scenes, App::GameFrameController* frame)
    : _scenes(std::move(scenes)), _frame(frame) {
    using engine::UiButtonStyle;
    engine::UiPanel& panel = Panel();
    panel.Size = {StageDlgStyle::kWidth, 392.f};
    panel.Spacing = 16.f;
    StageDlgStyle::Title(panel, App::Translation::__("Pause"));
    _backBtn = &StageDlgStyle::Button(panel, App::Translation::__("Back"), "garage/play.svg", UiButtonStyle::Primary,
                                      [this] { Hide(); });
    _restartBtn = &StageDlgStyle::Button(panel, App::Translation::__("Restart"), "stage/replay.svg",
                                         UiButtonStyle::Secondary, [this] { Leave(_scenes.Reload); });
    _manufactureBtn = &StageDlgStyle::Button(panel, App::Translation::__("Garage"), "stage/garage.svg",
                                             UiButtonStyle::Secondary, [this] {
                                                 Leave([this] {
                                                     // Leave can only test this wrapper, which is never
                                                     // empty, so Load needs its own test here.
                                                     if (_scenes.Load) _scenes.Load(App::SceneType::Manufacture);
                                                 });
                                             });
    _mainMenuBtn = &StageDlgStyle::Button(panel, App::Translation::__("MainMenu"), "garage/home.svg",
                                          UiButtonStyle::Secondary, [this] {
                                              Leave([this] {
                                                  if (_scenes.Load) _scenes.Load(App::SceneType::MainMenu);
                                              });
                                          });
}

void PauseConstructionDlg::OnAwake() {
    _onShow = OnShow.Subscribe([this](bool) { SetPaused(true); });
    _onHide = OnHide.Subscribe([this](bool) { SetPaused(false); });
}

void PauseConstructionDlg::OnDestroy() {
    // Covers a dialog destroyed while still open, which would otherwise leave the frame controller
    // paused.
    SetPaused(false);
    _onShow.Reset();
    _onHide.Reset();
}

void PauseConstructionDlg::SetPaused(bool paused) {
    // Acts only on a change, so a repeated call does nothing and a pause this dialog did not set
    // is not lifted by it.
    if (!_frame || paused == _pausedByUs) return;
    _pausedByUs = paused;
    _frame->SetPause(paused);
}

void PauseConstructionDlg::Leave(const std::function<void()>& go) {
    Hide();
    // Does nothing if the hide signal has already released the pause; otherwise it is released
    // here, before the scene changes.
    SetPaused(false);
    if (go) go();
}

}  // namespace StageFlow
