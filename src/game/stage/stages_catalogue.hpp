// The stages under assets/stages: every map read and checked at start; a map that fails its checks is left
// out with its error (the file, the layer and the object named), and the rest play on. Stages of type
// Undefined are development stages: reachable by name, never listed or ordered.
#pragma once
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/stage/stage_layout.hpp"
#include "game/stage/stage_map_reader.hpp"

namespace Stage {

struct StageEntry {
    std::filesystem::path File;
    StageInfo Info;
};

class StagesCatalogue {
public:
    using IsFinished = std::function<bool(StageType)>;

    // Reads every .tmj in `folder` (not below it). `errors` receives one line per map left out.
    static StagesCatalogue Load(const std::filesystem::path& folder, const StageMapOptions& options,
                                std::vector<std::string>& errors);

    const std::vector<StageEntry>& All() const { return _entries; }
    const StageEntry* Find(StageType type) const;
    // By file name without ".tmj" ("EasyLoading", "ProvingGround").
    const StageEntry* FindByName(std::string_view name) const;

    // The playing order: the regular order with an added stage the player has skipped past (unfinished, not
    // last, the stage after it finished) moved to the end.
    static std::vector<StageType> PlayingOrder(const IsFinished& isFinished);
    // Entries rearranged into the playing order; entries not in the order (the menu's stage, the events) first,
    // development stages left out.
    std::vector<const StageEntry*> Ordered(const IsFinished& isFinished) const;
    // The stage after `type` in Ordered, or nothing for the last one.
    std::optional<StageType> Next(StageType type, const IsFinished& isFinished) const;
    // Open: finished, or first in the list, or right after a finished one.
    static bool IsOpen(const std::vector<StageType>& list, size_t index, const IsFinished& isFinished);

private:
    std::vector<StageEntry> _entries;
};

}  // namespace Stage

namespace Stage {

// Empty when the stage `name` can be played from `folder`; otherwise why not (the map's own error when it
// fails its checks).
std::string StageProblem(const std::filesystem::path& folder, std::string_view name,
                         const StageMapOptions& options = {});

}  // namespace Stage
