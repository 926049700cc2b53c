// Pictures for the garage's panels: the icons drawn for them and the parts' own sprites, loaded through the
// renderer's texture cache at the size they are shown.
#pragma once
#include <string>

#include "engine/ui/ui.hpp"

namespace DadUi {

struct GarageIcons {
    static constexpr const char* kDir = "sprites/ui/garage/";
    static constexpr const char* kPartsDir = "sprites/parts/";

    // `path` under the assets folder, rasterised for about `shownSize` reference pixels across. Empty when there is
    // no renderer (a composition without a window); a missing file gives the cache's placeholder.
    static engine::UiTexture Load(const std::string& path, float shownSize);
    // An icon of this folder by file name ("plus.svg").
    static engine::UiTexture Icon(const std::string& file, float shownSize) {
        return Load(std::string(kDir) + file, shownSize);
    }
};

}  // namespace DadUi
