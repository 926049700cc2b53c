// Reads the part catalogue (assets/catalogue/parts/*.json) and checks every entry, naming the file and the entry
// of each problem.
#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/dad/dad_items_static_repository.hpp"

namespace Dad {

class DadItemsCatalogueLoader {
public:
    struct Result {
        // Null when there is any error: a half-read catalogue is not played with.
        std::unique_ptr<DadItemsStaticRepository> Catalogue;
        std::vector<std::string> Errors;
    };

    // Every *.json file of `catalogueDir` in file-name order; the order of entries is the parts-panel order.
    // Each file is {"parts": [entry, ...]}. `spritesDir`, when not empty, must hold every sprite an entry names.
    static Result Load(const std::filesystem::path& catalogueDir, const std::filesystem::path& spritesDir);
    // The catalogue under an assets folder: catalogue/parts with sprites from sprites/parts.
    static Result LoadFromAssets(const std::filesystem::path& assetsDir);
};

}  // namespace Dad
