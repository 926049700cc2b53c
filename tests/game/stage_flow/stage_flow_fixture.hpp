// A stage scene with its play composed over small maps in a test folder: the UI, the pause, the player record
// in a memory store, the stage chosen as the game chooses it.
#pragma once
#include <memory>
#include <string>

#include "../../support/in_memory_prefs.hpp"
#include "../../support/scene_runner.hpp"
#include "../../support/temp_dir.hpp"
#include "../stage/stage_fixture.hpp"
#include "engine/di/container.hpp"
#include "game/app/scenes_installer.hpp"
#include "game/player/player_installer.hpp"
#include "game/player/player_model.hpp"
#include "game/stage_flow/stage_controller.hpp"
#include "game/stage_flow/stage_flow_installer.hpp"
#include "game/stage_flow/stage_in_game_data.hpp"
#include "game/ui/ui_installer.hpp"
#include "game/ui/ui_static_repository.hpp"

namespace stage_flow_test {

// The text starts with a comma because it is appended to a property list that already has entries.
// to_string writes 10 as 10.000000, which is still a valid JSON number.
inline std::string Prize(float prize) {
    return R"(, {"name": "_moneyPrize", "type": "float", "value": )" + std::to_string(prize) + "}";
}
inline std::string TimeLimit(float seconds) {
    return R"(, {"name": "_timeLimit", "type": "float", "value": )" + std::to_string(seconds) + "}";
}
// objectId is the object's number in the map, while id is the checkpoint's own number, the one
// stored records refer to. There is no leading comma, so the caller joins several with one.
inline std::string Checkpoint(int objectId, int id, int x) {
    return R"({"id": )" + std::to_string(objectId) + R"(, "name": "cp", "type": "Checkpoint", "x": )" +
           std::to_string(x) + R"(, "y": 32, "width": 32, "height": 32, "properties": [{"name": "id", "type": "int",
           "value": )" +
           std::to_string(id) + "}]}";
}

// EasyLoading (prize 10), CarAccident, and Hill (a 2-second limit, checkpoints 2 and 3).
inline void WriteStages(const support::TempDir& dir) {
    using namespace stage_test;
    WriteTileset(dir);
    dir.Write("EasyLoading.tmj", StageMap("", MapProps("EasyLoading", Prize(10))));
    // No extra properties, so this stage has neither a prize nor a time limit.
    dir.Write("CarAccident.tmj", StageMap("", MapProps("CarAccident")));
    // Objects 5 and 6 carry checkpoints 2 and 3, so mixing up the two kinds of number would show.
    dir.Write("Hill.tmj",
              StageMap(Checkpoint(5, 2, 96) + ", " + Checkpoint(6, 3, 128), MapProps("Hill", TimeLimit(2))));
}

// Runner is declared last so that it is destroyed first, while the folder, the store and the stage
// data it uses still exist. The callbacks capture this, so the struct must stay in place.
struct StageScene {
    support::TempDir Dir{"stage-flow"};
    support::InMemoryPrefs Prefs;
    // Shared with the container, so a test can read back the stage the scene settled on.
    std::shared_ptr<StageFlow::StageInGameData> Data = std::make_shared<StageFlow::StageInGameData>();
    bool Built = false;
    std::unique_ptr<support::SceneRunner> Runner;

    // `storedRecord`: the player record in the store before the scene starts ("" for a first run).
    explicit StageScene(std::string chosen = {}, const std::string& storedRecord = {}, int width = support::kSmallWidth,
                        int height = support::kSmallHeight) {
        // The maps, the record and the choice must be ready before the runner is made, because
        // making it already composes the scene.
        WriteStages(Dir);
        // A first run leaves the key unset instead of storing an empty text.
        if (!storedRecord.empty()) Prefs->SetString(Player::PlayerModel::SAVE_KEY, storedRecord);
        Data->SetConstructionStageName(std::move(chosen));
        support::SceneRunner::Options o;
        o.Width = width;
        o.Height = height;
        o.Project = [this](engine::Container& p) { p.BindInstance<StageFlow::StageInGameData>(Data); };
        Runner = std::make_unique<support::SceneRunner>(
            [this](engine::Scene& s, engine::Container& c) {
                Ui::UiInstaller::Install(s, c);
                App::GameFrameInstaller::Install(s, c);
                // The pause toggle is passed as a function of the container because the stage flow
                // that provides it is installed only afterwards.
                Player::PlayerInstaller::Install(c, App::SceneType::Construction, [](engine::Container& c) {
                    return StageFlow::StageFlowInstaller::PauseToggle(c);
                });
                // The result is kept so that a test can tell a composed play from a failed one.
                Built = StageFlow::StageFlowInstaller::Install(s, c, Dir.Path());
            },
            o);
    }

    engine::Container& C() { return Runner->Container(); }
    StageFlow::StageController& Stage() { return C().Resolve<StageFlow::StageController>(); }
    Player::PlayerModel& Player() { return C().Resolve<Player::PlayerModel>(); }
    Ui::UiStaticRepository& Ui() { return C().Resolve<Ui::UiStaticRepository>(); }
};

}  // namespace stage_flow_test
