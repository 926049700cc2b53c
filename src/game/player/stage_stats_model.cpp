/*
 * Keeps a stage's deliveries as two parallel lists, kinds and counts, and carries the results to
 * and from JSON. AddCargo extends both lists together and CargoCount finds a kind's position in
 * one to read the other, so an index must mean the same kind in both. ToJson writes the kinds and
 * the stage as integers; FromJson reads them back, checking the values on the way.
 */
#include "game/player/stage_stats_model.hpp"

#include <algorithm>
#include <limits>

namespace Player {

namespace {
// More kinds of cargo than the game could ever have: a longer list is damage, not progress.
constexpr std::size_t kMaxCargoKinds = 1000;
}  // namespace

void StageStatsModel::AddCargo(Cargo::CargoType type, float price) {
    auto it = std::find(CargoTypes.begin(), CargoTypes.end(), type);
    if (it != CargoTypes.end()) {
        auto i = static_cast<std::size_t>(it - CargoTypes.begin());
        // A count already at the int maximum stays there, since incrementing it would overflow.
        // The price is still added below.
        if (i < CargoCnts.size() && CargoCnts[i] < std::numeric_limits<int>::max()) ++CargoCnts[i];
    } else {
        CargoTypes.push_back(type);
        CargoCnts.push_back(1);
    }
    TotalMoney += price;
}

int StageStatsModel::CargoCount(Cargo::CargoType type) const {
    auto it = std::find(CargoTypes.begin(), CargoTypes.end(), type);
    if (it == CargoTypes.end()) return 0;
    auto i = static_cast<std::size_t>(it - CargoTypes.begin());
    return i < CargoCnts.size() ? CargoCnts[i] : 0;
}

engine::Json StageStatsModel::ToJson() const {
    engine::Json j = engine::Json::object();
    j["StageType"] = static_cast<int>(StageType);
    engine::Json types = engine::Json::array();
    for (auto t : CargoTypes) types.push_back(static_cast<int>(t));
    j["CargoTypes"] = std::move(types);
    engine::Json counts = engine::Json::array();
    for (int c : CargoCnts) counts.push_back(c);
    j["CargoCnts"] = std::move(counts);
    j["TotalMoney"] = TotalMoney;
    j["IsFinished"] = IsFinished;
    return j;
}

bool StageStatsModel::FromJson(const engine::Json& json, StageStatsModel& out, std::vector<std::string>& problems) {
    if (!json.is_object()) {
        problems.push_back("a stage result that is not an object");
        return false;
    }
    StageStatsModel read;
    int stage = 0;
    if (!engine::ReadInt(json, "StageType", stage)) problems.push_back("a stage result's StageType is not an integer");
    read.StageType = static_cast<Stage::StageType>(stage);
    const std::string where = "the result of stage " + std::to_string(stage);

    std::vector<int> types;
    std::vector<int> counts;
    bool listsRead = engine::ReadArray(json, "CargoTypes", kMaxCargoKinds, types) &&
                     engine::ReadArray(json, "CargoCnts", kMaxCargoKinds, counts);
    // The two lists stand or fall together: kinds {3, 5} with counts {2} would leave kind 5
    // without a count, so neither list is kept.
    bool listsSound = listsRead && types.size() == counts.size() &&
                      std::all_of(counts.begin(), counts.end(), [](int c) { return c >= 0; });
    if (listsSound) {
        for (int t : types) read.CargoTypes.push_back(static_cast<Cargo::CargoType>(t));
        read.CargoCnts = std::move(counts);
    } else {
        problems.push_back(where + ": its delivered cargo lists do not read as kinds with their counts");
    }

    if (!engine::ReadFloat(json, "TotalMoney", read.TotalMoney) || read.TotalMoney < 0) {
        problems.push_back(where + ": TotalMoney is not a sum of money");
        // A negative sum is already in the field when the check rejects it, so it has to be put
        // back to 0.
        read.TotalMoney = 0;
    }
    if (!engine::ReadBool(json, "IsFinished", read.IsFinished)) {
        problems.push_back(where + ": IsFinished is not true or false");
        read.IsFinished = false;
    }
    // The entry is built apart and moved out only here, so one that is not an object leaves `out`
    // untouched.
    out = std::move(read);
    return true;
}

}  // namespace Player
