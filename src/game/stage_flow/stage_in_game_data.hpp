// The stage chosen to play next. It lives for the whole run, so the choice made in one scene (the menu, the result
// dialog's next button, the command line) reaches the next stage scene, and a reload plays the same stage again.
#pragma once
#include <string>

#include "game/stage/stage_type.hpp"

namespace StageFlow {

class StageInGameData {
public:
    StageInGameData() = default;
    // `stageName` is the map's name ("EasyLoading", "ProvingGround"); empty chooses nothing.
    explicit StageInGameData(std::string stageName) : _stageName(std::move(stageName)) {}

    void SetConstructionStage(Stage::StageType stageType) {
        _stageName = stageType == Stage::StageType::Undefined ? std::string() : Stage::ToString(stageType);
    }
    // Development stages have no type of their own and are chosen by name.
    void SetConstructionStageName(std::string stageName) { _stageName = std::move(stageName); }
    bool HasChosenStage() const { return !_stageName.empty(); }
    const std::string& ChosenStage() const { return _stageName; }

private:
    std::string _stageName;
};

}  // namespace StageFlow
