// The garage scene's composition: the workshop backdrop, the camera over the grid, the grid's cells, the parts
// and their drag and drop. Other garage features (design store, panels, creators) install beside it.
#pragma once
#include "engine/core/math.hpp"
#include "engine/di/container.hpp"
#include "engine/scene/scene.hpp"

namespace Manufacture {

struct ManufactureSceneInstaller {
    // Where the garage camera starts: over the middle of the grid, a little above the floor, at a zoom that shows
    // most of the grid with parts still legible.
    static constexpr engine::Vec3 kStartViewCenter{1, 2, 0};
    static constexpr float kStartZoom = 10;

    // Binds what the project lacks (the GridModel, the part catalogue from the assets), the cameras, the error
    // and design-store adapters, then GridInstaller, DadManufactureInstaller and GridManufactureInstaller.
    static void Install(engine::Scene& scene, engine::Container& c);
};

}  // namespace Manufacture
