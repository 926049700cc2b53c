// Reads the wheel catalogue (assets/catalogue/wheels/*.json) and checks every entry, naming the file and the
// entry of each problem.
#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/crawler/wheels_static_repository.hpp"

namespace Crawler {

class WheelsCatalogueLoader {
public:
    struct Result {
        // Null when there is any error: a half-read catalogue is not played with.
        std::unique_ptr<WheelsStaticRepository> Catalogue;
        std::vector<std::string> Errors;
    };

    // Every *.json file of `catalogueDir` in file-name order, each {"wheels": [entry, ...]}. `spritesDir`, when
    // not empty, must hold every sprite an entry names.
    static Result Load(const std::filesystem::path& catalogueDir, const std::filesystem::path& spritesDir);
    // catalogue/wheels with sprites from sprites/wheels.
    static Result LoadFromAssets(const std::filesystem::path& assetsDir);
};

}  // namespace Crawler
