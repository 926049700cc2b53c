// Which stage the stage scene plays: the chosen one; with none chosen, the first open stage of the playing order
// the player has not finished (on a first run that is EasyLoading, the first of the order).
#pragma once
#include <string>

#include "game/stage/stages_catalogue.hpp"

namespace StageFlow {

class StageInGameData;

struct StageChoice {
    // The name of the stage to build. A chosen stage the catalogue does not have is logged and passed over;
    // with nothing in the catalogue at all the first-time stage is named, so the scene reports its missing map.
    static std::string StageToPlay(const Stage::StagesCatalogue& catalogue, const StageInGameData& data,
                                   const Stage::StagesCatalogue::IsFinished& isFinished);
};

}  // namespace StageFlow
