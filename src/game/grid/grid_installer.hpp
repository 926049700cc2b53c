// Composition of the garage's grid: the live cells, and the bookkeeping and colouring that follow the parts.
#pragma once
#include "engine/di/container.hpp"
#include "engine/scene/scene.hpp"
#include "game/grid/grid_cell_object_factory.hpp"

namespace Grid {

struct GridInstaller {
    // GridCellRepository, the cell factory (objects under a new "Grid" root unless the settings name a parent)
    // and GridGeneratorModel, which makes the 40 x 30 cells when the scene initialises. Binds the GridModel too
    // when the project has none.
    static void Install(engine::Scene& scene, engine::Container& c, GridCellSettings settings = {});
};

struct GridManufactureInstaller {
    // GridManufactoreModel (cell contents) and GridAvailabilityModel (cell colours while dragging), both made at
    // start. Needs the garage's DadItemObserver and DadModel.
    static void Install(engine::Container& c);
};

}  // namespace Grid
