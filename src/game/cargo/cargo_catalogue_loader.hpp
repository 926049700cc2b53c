// Reads the cargo catalogue (assets/catalogue/cargo/*.json) and checks every entry, naming the file and the
// entry of each problem. A kind the hook could not sling (no box or polygon collider) is refused here, so it
// never reaches a stage.
#pragma once
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "game/cargo/cargos_static_repository.hpp"

namespace Cargo {

class CargoCatalogueLoader {
public:
    struct Result {
        // Null when there is any error: a half-read catalogue is not played with.
        std::unique_ptr<CargosStaticRepository> Catalogue;
        std::vector<std::string> Errors;
    };

    // Every *.json file of `catalogueDir`, each {"cargo": [entry, ...]}; every kind of `required` must be
    // described. `spritesDir`, when not empty, must hold every sprite an entry names.
    static Result Load(const std::filesystem::path& catalogueDir, const std::filesystem::path& spritesDir,
                       std::span<const CargoType> required = kCataloguedCargoTypes);
    // catalogue/cargo with sprites from sprites/cargo.
    static Result LoadFromAssets(const std::filesystem::path& assetsDir);
};

}  // namespace Cargo
