// Reads the rope catalogue (assets/catalogue/ropes/*.json) and checks every entry, naming the file and the entry
// of each problem.
#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/rope/ropes_static_repository.hpp"

namespace Rope {

class RopesCatalogueLoader {
public:
    struct Result {
        // Null when there is any error: a half-read catalogue is not played with.
        std::unique_ptr<RopesStaticRepository> Catalogue;
        std::vector<std::string> Errors;
    };

    // Every *.json file of `catalogueDir` in file-name order; entry order is the rope list's order.
    // Each file is {"ropes": [entry, ...]}. `iconsDir`, when not empty, must hold every icon an entry names.
    static Result Load(const std::filesystem::path& catalogueDir, const std::filesystem::path& iconsDir);
    // catalogue/ropes with icons from sprites/ropes.
    static Result LoadFromAssets(const std::filesystem::path& assetsDir);
};

}  // namespace Rope
