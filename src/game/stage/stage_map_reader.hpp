// Turns a Tiled map into a StageLayout, checking everything the stage builder and the furniture rely on: the
// stage's map properties, one ground type per tile layer, a class on every object and only the properties
// that class knows, their types, the required ones, and that object references point at the right class.
// A map that fails a check gives one error naming the file, the layer and the object.
#pragma once
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/tiled/tiled_map.hpp"
#include "game/stage/stage_layout.hpp"

namespace Stage {

struct StageMapOptions {
    // Names the catalogues know; unset, any non-empty name passes (the catalogues check at build time).
    std::function<bool(std::string_view)> IsCargoType;
    std::function<bool(std::string_view)> IsSpringType;
};

struct StageMapResult {
    std::optional<StageLayout> Layout;
    std::string Error;
};

StageMapResult ReadStageMap(const engine::tiled::Map& map, const StageMapOptions& options = {});
StageMapResult LoadStageMap(const std::filesystem::path& file, const StageMapOptions& options = {});

}  // namespace Stage
