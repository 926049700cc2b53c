// Where the stage's dialogs send the player: scene loads and reloads, and the stage chosen for the next load.
#pragma once
#include <functional>

#include "game/app/scene_type.hpp"
#include "game/stage/stage_type.hpp"

namespace StageFlow {

struct StageScenes {
    std::function<void(App::SceneType)> Load;
    // The same stage again.
    std::function<void()> Reload;
    // Makes `stageType` the stage the next stage scene plays.
    std::function<void(Stage::StageType)> ChooseStage;
};

}  // namespace StageFlow
