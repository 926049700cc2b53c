/*
 * Turns one checkpoint into a JSON object and back. The stage travels as its integer value, so
 * renumbering the enumerators would change what stored entries mean.
 */
#include "game/player/checkpoint_model.hpp"

namespace Player {

engine::Json CheckpointModel::ToJson() const {
    engine::Json j = engine::Json::object();
    j["Id"] = Id;
    j["StageType"] = static_cast<int>(StageType);
    j["IsActive"] = IsActive;
    return j;
}

bool CheckpointModel::FromJson(const engine::Json& json, CheckpointModel& out, std::string& problem) {
    if (!json.is_object()) {
        problem = "a checkpoint that is not an object";
        return false;
    }
    // Filled apart from `out`, so a refused entry leaves the caller's value untouched.
    CheckpointModel read;
    // Starts from the default's number, so an absent key yields Undefined.
    int stage = static_cast<int>(read.StageType);
    if (!engine::ReadInt(json, "Id", read.Id) || !engine::ReadInt(json, "StageType", stage) ||
        !engine::ReadBool(json, "IsActive", read.IsActive)) {
        problem = "a checkpoint with a value of the wrong type: " + engine::Dump(json).substr(0, 200);
        return false;
    }
    read.StageType = static_cast<Stage::StageType>(stage);
    out = read;
    return true;
}

}  // namespace Player
