// The stage is lost (its time ran out): play it again, or leave for the main menu or the garage.
#pragma once
#include "engine/ui/ui_button.hpp"
#include "engine/ui/ui_text.hpp"
#include "game/player/stage_model.hpp"
#include "game/stage_flow/stage_scenes.hpp"
#include "game/ui/dlg_view.hpp"

namespace StageFlow {

class FailStageDlg : public Ui::DlgView {
public:
    explicit FailStageDlg(StageScenes scenes);

    void SetStageModel(const Player::StageModel& model) { _stage = model; }
    const Player::StageModel& StageModel() const { return _stage; }

    engine::UiButton& ReplayBtn() { return *_replayBtn; }
    engine::UiButton& MainMenuBtn() { return *_mainMenuBtn; }
    engine::UiButton& GarageBtn() { return *_garageBtn; }
    const engine::UiText& Title() const { return *_title; }

private:
    StageScenes _scenes;
    Player::StageModel _stage;
    engine::UiText* _title = nullptr;
    engine::UiButton* _replayBtn = nullptr;
    engine::UiButton* _mainMenuBtn = nullptr;
    engine::UiButton* _garageBtn = nullptr;
};

}  // namespace StageFlow
