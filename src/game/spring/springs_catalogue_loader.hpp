// Reads the spring catalogue (assets/catalogue/springs/*.json) and checks every entry, naming the file and the
// entry of each problem.
#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/spring/springs_static_repository.hpp"

namespace Spring {

class SpringsCatalogueLoader {
public:
    // A spring is integrated in the physics sub-steps (4 of 0.005 s): a quarter of that rate is the stiffest
    // spring that still settles instead of ringing.
    static constexpr float kMaxFrequency = 50;
    static constexpr float kMinFrequency = 0.5f;
    static constexpr float kMaxDampingRatio = 2;

    struct Result {
        // Null when there is any error: a half-read catalogue is not played with.
        std::unique_ptr<SpringsStaticRepository> Catalogue;
        std::vector<std::string> Errors;
    };

    // Every *.json file of `catalogueDir` in file-name order; entry order is the spring list's order.
    // Each file is {"springs": [entry, ...]}. `spritesDir`, when not empty, must hold every icon an entry names.
    static Result Load(const std::filesystem::path& catalogueDir, const std::filesystem::path& spritesDir);
    // catalogue/springs with icons from sprites/springs.
    static Result LoadFromAssets(const std::filesystem::path& assetsDir);
};

}  // namespace Spring
