// The results of one stage: what was delivered, what it paid, and whether the stage was ever finished.
#pragma once
#include <string>
#include <vector>

#include "engine/json/json.hpp"
#include "game/player/progress_types.hpp"
#include "game/stage/stage_type.hpp"

namespace Player {

struct StageStatsModel {
    Stage::StageType StageType = Stage::StageType::Undefined;
    // Kinds delivered, in the order of their first delivery; CargoCnts holds how many of each.
    std::vector<Cargo::CargoType> CargoTypes;
    std::vector<int> CargoCnts;
    float TotalMoney = 0;
    bool IsFinished = false;

    bool operator==(const StageStatsModel&) const = default;

    // Counts one delivered cargo of `type` and adds its price.
    void AddCargo(Cargo::CargoType type, float price);
    // How many of `type` were delivered (0 when none).
    int CargoCount(Cargo::CargoType type) const;

    engine::Json ToJson() const;
    // Reads one stored entry. Values that cannot be right are replaced by a new entry's values and described
    // in `problems`: a count list that does not match the kinds, a negative count, a negative or infinite sum.
    // Answers false only for an entry that is not an object.
    static bool FromJson(const engine::Json& json, StageStatsModel& out, std::vector<std::string>& problems);
};

}  // namespace Player
