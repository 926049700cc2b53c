// Binds the stage scene's link between the stage being played and the player record.
#pragma once
#include "engine/di/container.hpp"

namespace Player {

struct PlayerConstructionInstaller {
    // PlayerConstructionController, made at start, with the scene's IPlayedStage.
    static void Install(engine::Container& scene);
};

}  // namespace Player
