#include "game/player/player_model.hpp"

#include "engine/json/json.hpp"
#include "engine/prefs/prefs.hpp"

namespace Player {

PlayerModel PlayerModel::FromStore() {
    PlayerModel m;
    auto j = engine::ParseJson(engine::Prefs::Current().GetString("Player"));
    if (j && j->is_object()) {
        if (j->contains("_openingCnt") && (*j)["_openingCnt"].is_number_integer()) m._openingCnt = (*j)["_openingCnt"].get<int>();
        if (j->contains("_isFirstTimeRun") && (*j)["_isFirstTimeRun"].is_boolean()) m._isFirstTimeRun = (*j)["_isFirstTimeRun"].get<bool>();
    }
    return m;
}

void PlayerModel::AddOpening() {
    ++_openingCnt;
    Save();
}

void PlayerModel::FirstTimeRun() {
    _isFirstTimeRun = false;
    Save();
}

void PlayerModel::Save() {
    engine::Json j;
    j["_openingCnt"] = _openingCnt;
    j["_isFirstTimeRun"] = _isFirstTimeRun;
    engine::Prefs::Current().SetString("Player", engine::Dump(j));
}

}  // namespace Player
