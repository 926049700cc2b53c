// The stage scene's play: the stage chosen and built, the record's link to it, the time limit, the dialogs of
// the end of a play and of the pause, the pause button, and on development stages the keys that end a play.
//
// In the scene container, after Install: StageController (also as Player::IPlayedStage),
// Player::PlayerConstructionController, StageTimeLimitController (also as CraneControl::IStageClock; only on a stage
// with a time limit) and ConstructionController; the UI catalogue has FinishStageDlg, FailStageDlg and
// PauseConstructionDlg. A platform or a final cargo finishes the stage with StageController::Finish().
#pragma once
#include <filesystem>
#include <functional>
#include <string>

namespace engine {
class Container;
class Scene;
}  // namespace engine

namespace StageFlow {

struct StagesGlobalInstaller {
    // Project: StageInGameData, holding `commandLineStage` (the --stage choice) until something else is chosen.
    static void Install(engine::Container& project, std::string commandLineStage);
};

struct StageFlowInstaller {
    // Builds the stage the player is to play (StageChoice) and everything its play needs. False when no stage
    // could be built: nothing of the play is bound then. `folder` empty: the game's assets/stages.
    static bool Install(engine::Scene& scene, engine::Container& c, std::filesystem::path folder = {});
    // What the back key and the pause button do in a stage: switch the pause dialog.
    static std::function<void(const std::string&)> PauseToggle(engine::Container& c);
};

}  // namespace StageFlow
