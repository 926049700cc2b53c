// What the player record needs of the stage being played: which stage it is and the prize for finishing it.
#pragma once
#include "game/stage/stage_type.hpp"

namespace Player {

class IPlayedStage {
public:
    virtual ~IPlayedStage() = default;
    virtual Stage::StageType PlayedStageType() const = 0;
    virtual float MoneyPrize() const = 0;
};

}  // namespace Player
