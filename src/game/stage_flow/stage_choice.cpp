/*
 * Picks the name of the stage to build by falling through a chain: the chosen stage if the
 * catalogue has it, then the first open unfinished stage, then the first one present, then a fixed
 * start stage.
 */
#include "game/stage_flow/stage_choice.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "game/stage/stage_construction_installer.hpp"
#include "game/stage_flow/stage_in_game_data.hpp"

namespace StageFlow {

std::string StageChoice::StageToPlay(const Stage::StagesCatalogue& catalogue, const StageInGameData& data,
                                     const Stage::StagesCatalogue::IsFinished& isFinished) {
    if (data.HasChosenStage()) {
        if (catalogue.FindByName(data.ChosenStage())) return data.ChosenStage();
        engine::Log::Error("The chosen stage '{}' is not in the stage catalogue; the player's next stage is played",
                           data.ChosenStage());
    }
    // Only the stages of the playing order take part: the menu's own stage and the events are not "next".
    const std::vector<Stage::StageType> order = Stage::StagesCatalogue::PlayingOrder(isFinished);
    std::vector<Stage::StageType> present;
    for (Stage::StageType t : order)
        if (catalogue.Find(t)) present.push_back(t);
    // IsOpen gets the filtered list, so i counts only stages the catalogue has: with order A, B, C
    // and B missing, C is tested at index 1.
    for (size_t i = 0; i < present.size(); ++i)
        if (!isFinished(present[i]) && Stage::StagesCatalogue::IsOpen(present, i, isFinished))
            return Stage::ToString(present[i]);
    // Reached when no present stage is both open and unfinished, for example once all are
    // finished.
    if (!present.empty()) return Stage::ToString(present.front());
    return Stage::StageConstructionInstaller::kFirstTimeStartStage;
}

}  // namespace StageFlow
