// The stage a finish or a failure is about.
#pragma once
#include "game/stage/stage_type.hpp"

namespace Player {

struct StageModel {
    Stage::StageType StageType = Stage::StageType::Undefined;
};

}  // namespace Player
