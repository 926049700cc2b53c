// One reached checkpoint of a stage, as kept in the progress record.
#pragma once
#include <string>

#include "engine/json/json.hpp"
#include "game/stage/stage_type.hpp"

namespace Player {

struct CheckpointModel {
    // The checkpoint's number within its stage (designer data).
    int Id = 0;
    Stage::StageType StageType = Stage::StageType::Undefined;
    // True once reached; every stored entry has true.
    bool IsActive = false;

    bool operator==(const CheckpointModel&) const = default;

    engine::Json ToJson() const;
    // Reads one stored entry; absent keys keep their defaults. Answers false, with the reason, for an
    // entry that is not an object or has a value of the wrong type.
    static bool FromJson(const engine::Json& json, CheckpointModel& out, std::string& problem);
};

}  // namespace Player
