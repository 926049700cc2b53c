// The result of a finished stage: the kinds of cargo delivered most in this play and the money they made, and
// where to go from here: the next stage, play on in this one (deliveries still pay), the garage, the main menu.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/ui_button.hpp"
#include "engine/ui/ui_row.hpp"
#include "engine/ui/ui_text.hpp"
#include "game/player/progress_types.hpp"
#include "game/player/stage_model.hpp"
#include "game/player/stage_stats_model.hpp"
#include "game/stage_flow/stage_scenes.hpp"
#include "game/ui/dlg_view.hpp"

namespace StageFlow {

class FinishStageDlg : public Ui::DlgView {
public:
    static constexpr size_t kMaxCargoRows = 6;

    struct FinishCargoData {
        Cargo::CargoType CargoType{};
        int Cnt = 0;
    };

    struct Settings {
        StageScenes Scenes;
        // The stage after this one in the playing order; none for the last.
        std::function<std::optional<Stage::StageType>(Stage::StageType)> NextStage;
        // The results of the play that just finished; null when there are none.
        std::function<const Player::StageStatsModel*()> CurrentStageStats;
        // The name players see for a kind of cargo.
        std::function<std::string(Cargo::CargoType)> CargoLabel;
        // A scheduled event has no next stage and no playing on.
        std::function<bool(Stage::StageType)> IsSceduledEvent;
    };

    // One line of the table: label, dots, value.
    struct Row {
        std::string Label, Dots, Value;
        bool Bold = false;
    };

    explicit FinishStageDlg(Settings settings);

    // Sets the buttons up for `model`'s stage; Show then fills in the table.
    void SetStageModel(const Player::StageModel& model);
    const Player::StageModel& StageModel() const { return _stage; }

    engine::UiButton& NextBtn() { return *_nextBtn; }
    engine::UiButton& ContinueGrindBtn() { return *_continueGrindBtn; }
    engine::UiButton& MainMenuBtn() { return *_mainMenuBtn; }
    engine::UiButton& CarageBtn() { return *_carageBtn; }
    // The table as shown: the header, the cargo rows, the money row.
    const std::vector<Row>& Rows() const { return _rows; }

    void OnAwake() override;

    // The rows of `stats`: the header "MostDeliveredCargo:", at most six kinds by count (largest first), then the
    // money with two decimals, each row filled with dots to the header's width.
    static std::vector<Row> StatsRows(const Player::StageStatsModel* stats,
                                      const std::function<std::string(Cargo::CargoType)>& label);
    // The number of dots between a label and its value so that the row reaches the header's width:
    // (header + 5 − label − value) × 2.25 in characters, rounded half to even; none at 0 or less.
    static int DotsCount(size_t headerLength, size_t labelLength, size_t valueLength);
    // Characters, not bytes: a Chinese label counts one per character.
    static size_t TextLength(const std::string& utf8);

private:
    void FillInStats();
    void FitHeight();

    Settings _settings;
    Player::StageModel _stage;
    std::optional<Stage::StageType> _next;
    std::vector<Row> _rows;
    engine::UiText* _title = nullptr;
    std::vector<engine::UiRow*> _rowWidgets;
    engine::UiButton* _nextBtn = nullptr;
    engine::UiButton* _continueGrindBtn = nullptr;
    engine::UiButton* _carageBtn = nullptr;
    engine::UiButton* _mainMenuBtn = nullptr;
    engine::Subscription _onShow;
};

}  // namespace StageFlow
