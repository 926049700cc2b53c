/*
 * Lays out the dialog for a lost stage, a title, the reason and three buttons, and passes each
 * click on to the matching scene callback.
 */
#include "game/stage_flow/fail_stage_dlg.hpp"

#include "game/app/translation.hpp"
#include "game/stage_flow/stage_dlg_style.hpp"

namespace StageFlow {

namespace {
// The base class takes its options in its constructor, before any member of the dialog exists, so
// a free function prepares them.
Ui::DlgView::Options FailOptions() {
    Ui::DlgView::Options o;
    o.DimBackground = true;
    return o;
}
}  // namespace

// The button handlers capture this and read _scenes at the moment of the click, so the dialog has
// to stay at the same address for as long as its buttons can be pressed.
FailStageDlg::FailStageDlg(StageScenes scenes) : DlgView(FailOptions()), _scenes(std::move(scenes)) {
    using engine::UiButtonStyle;
    engine::UiPanel& panel = Panel();
    panel.Size = {StageDlgStyle::kWidth, 352.f};
    panel.Spacing = 16.f;
    _title = &StageDlgStyle::Title(panel, App::Translation::__("StageFailed"));
    auto& reason = panel.Add<engine::UiText>(App::Translation::__("StageTimeIsUp"));
    reason.Align = engine::UiAlign::Center;
    reason.Wrap = true;
    reason.TextAlign = engine::UiAlign::Center;
    _replayBtn = &StageDlgStyle::Button(panel, App::Translation::__("Replay"), "stage/replay.svg",
                                        UiButtonStyle::Primary, [this] {
                                            // Calling an empty std::function throws, so a callback
                                            // left unset makes the button do nothing instead.
                                            if (_scenes.Reload) _scenes.Reload();
                                        });
    _garageBtn = &StageDlgStyle::Button(panel, App::Translation::__("Garage"), "stage/garage.svg",
                                        UiButtonStyle::Secondary, [this] {
                                            if (_scenes.Load) _scenes.Load(App::SceneType::Manufacture);
                                        });
    _mainMenuBtn = &StageDlgStyle::Button(panel, App::Translation::__("MainMenu"), "garage/home.svg",
                                          UiButtonStyle::Secondary, [this] {
                                              if (_scenes.Load) _scenes.Load(App::SceneType::MainMenu);
                                          });
}

}  // namespace StageFlow
