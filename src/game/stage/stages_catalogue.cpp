/*
 * Reads the stage maps of one folder into a list of entries and answers questions about them:
 * lookup by type or name, the playing order, the stage that follows another and whether a stage is
 * open. Load fills the list; the queries leave it unchanged. PlayingOrder works from the
 * configured order and the caller's isFinished, Ordered turns that order into entries through
 * Find, and Next steps through Ordered. StageProblem loads a catalogue of its own to explain why
 * one stage cannot be played.
 */
#include "game/stage/stages_catalogue.hpp"

#include <fmt/format.h>

#include <algorithm>

#include "game/config/config_model.hpp"

namespace Stage {

StagesCatalogue StagesCatalogue::Load(const std::filesystem::path& folder, const StageMapOptions& options,
                                      std::vector<std::string>& errors) {
    StagesCatalogue c;
    std::error_code ec;
    std::vector<std::filesystem::path> files;
    // With the error_code overloads a missing folder ends up in ec instead of throwing. Files
    // gathered before an error are still read below.
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().extension() == ".tmj" && it->is_regular_file(ec)) files.push_back(it->path());
    if (ec) errors.push_back(fmt::format("{}: the stages cannot be listed ({})", folder.string(), ec.message()));
    std::sort(files.begin(), files.end());  // the same catalogue whatever order the folder lists
    for (const auto& file : files) {
        StageMapResult r = LoadStageMap(file, options);
        if (!r.Layout) {
            errors.push_back(r.Error);
            continue;
        }
        const StageInfo& info = r.Layout->Info;
        // Tying the type to the file name keeps two maps from claiming the same stage, so Find has
        // at most one match. Undefined maps may have any name.
        if (info.Type != StageType::Undefined && info.Name != ToString(info.Type)) {
            errors.push_back(fmt::format("{}: map properties: '_stageType' is {}; the file of that stage is {}.tmj",
                                         file.string(), ToString(info.Type), ToString(info.Type)));
            continue;
        }
        c._entries.push_back({file, info});
    }
    return c;
}

const StageEntry* StagesCatalogue::Find(StageType type) const {
    // Several development maps can share Undefined, so a match by that type would be arbitrary.
    if (type == StageType::Undefined) return nullptr;
    for (const StageEntry& e : _entries)
        if (e.Info.Type == type) return &e;
    return nullptr;
}

const StageEntry* StagesCatalogue::FindByName(std::string_view name) const {
    for (const StageEntry& e : _entries)
        if (e.Info.Name == name) return &e;
    return nullptr;
}

std::vector<StageType> StagesCatalogue::PlayingOrder(const IsFinished& isFinished) {
    const auto& order = Config::ConfigModel::Stage::StagesSortOrder;
    const auto& added = Config::ConfigModel::Stage::AddStages;
    std::vector<StageType> main, skipped;
    for (size_t i = 0; i < order.size(); ++i) {
        const StageType t = order[i];
        const bool isAdded = std::find(added.begin(), added.end(), t) != added.end();
        // For the order A, B, C with B added and unfinished and C finished, the result is A, C, B.
        // The bound on i + 1 leaves a stage that is already last in its place.
        if (isAdded && !isFinished(t) && i + 1 < order.size() && isFinished(order[i + 1]))
            skipped.push_back(t);
        else
            main.push_back(t);
    }
    main.insert(main.end(), skipped.begin(), skipped.end());
    return main;
}

std::vector<const StageEntry*> StagesCatalogue::Ordered(const IsFinished& isFinished) const {
    const std::vector<StageType> order = PlayingOrder(isFinished);
    std::vector<const StageEntry*> out;
    for (const StageEntry& e : _entries)
        if (e.Info.Type != StageType::Undefined && std::find(order.begin(), order.end(), e.Info.Type) == order.end())
            out.push_back(&e);
    // Find returns null for a stage whose map was missing or rejected, and that stage drops out
    // here.
    for (StageType t : order)
        if (const StageEntry* e = Find(t)) out.push_back(e);
    return out;
}

std::optional<StageType> StagesCatalogue::Next(StageType type, const IsFinished& isFinished) const {
    const auto ordered = Ordered(isFinished);
    // Writing i + 1 < size, not i < size - 1, keeps an empty list from wrapping the unsigned size.
    for (size_t i = 0; i + 1 < ordered.size(); ++i)
        if (ordered[i]->Info.Type == type) return ordered[i + 1]->Info.Type;
    return std::nullopt;
}

bool StagesCatalogue::IsOpen(const std::vector<StageType>& list, size_t index, const IsFinished& isFinished) {
    if (index >= list.size()) return false;
    // The test for index 0 must come before index - 1 is used.
    return isFinished(list[index]) || index == 0 || isFinished(list[index - 1]);
}

}  // namespace Stage

namespace Stage {

std::string StageProblem(const std::filesystem::path& folder, std::string_view name, const StageMapOptions& options) {
    std::vector<std::string> errors;
    StagesCatalogue catalogue = StagesCatalogue::Load(folder, options, errors);
    if (catalogue.FindByName(name)) return {};
    const std::string file = (folder / (std::string(name) + ".tmj")).string();
    // Only an error that begins with this map's path counts; the ".tmj" in the prefix keeps "Hill"
    // from matching "Hill2.tmj".
    for (const std::string& e : errors)
        if (e.rfind(file, 0) == 0) return fmt::format("stage '{}' cannot be played: {}", name, e);
    return fmt::format("stage '{}' has no map: {} is missing", name, file);
}

}  // namespace Stage
