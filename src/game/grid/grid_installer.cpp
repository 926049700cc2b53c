/*
 * Binds the garage grid in two steps. The first provides the cell repository, the factory and the
 * generator that fills the repository; the second adds the models that work on those cells. The
 * second resolves the repository that the first binds, along with the drag-and-drop objects.
 */
#include "game/grid/grid_installer.hpp"

#include "engine/core/log.hpp"
#include "engine/scene/entity.hpp"
#include "game/dad/dad_item_observer.hpp"
#include "game/dad/dad_model.hpp"
#include "game/grid/grid_availability_model.hpp"
#include "game/grid/grid_cell_repository.hpp"
#include "game/grid/grid_generator_model.hpp"
#include "game/grid/grid_manufactore_model.hpp"
#include "game/grid/grid_model.hpp"

namespace Grid {

void GridInstaller::Install(engine::Scene& scene, engine::Container& c, GridCellSettings settings) {
    if (!c.HasBinding<GridModel>()) {
        engine::Log::Warning("GridInstaller: no GridModel in the project; the garage uses the standard grid");
        c.BindSingle<GridModel>();
    }
    // Must come before the factory binding, whose lambda copies the settings; the factory asserts
    // that a parent is set.
    if (!settings.GridParent) settings.GridParent = &scene.CreateEntity("Grid");
    c.BindSingle<GridCellRepository>(
        [](engine::Container& c) { return std::make_shared<GridCellRepository>(c.Resolve<GridModel>()); });
    // Bound under the base type as well, since the generator asks for a
    // GridCellController::Factory.
    c.BindSingle<GridCellObjectFactory, GridCellController::Factory>([settings](engine::Container& c) {
        return std::make_shared<GridCellObjectFactory>(c.Resolve<GridModel>(), settings);
    });
    // The repository starts with null slots, which Go skips, so the generator has to be created
    // for the grid to have cells.
    c.BindSingle<GridGeneratorModel>([](engine::Container& c) {
         return std::make_shared<GridGeneratorModel>(c.Resolve<GridCellRepository>(),
                                                     c.Resolve<GridCellController::Factory>());
     }).NonLazy();
}

void GridManufactureInstaller::Install(engine::Container& c) {
    c.BindSingle<GridManufactoreModel>([](engine::Container& c) {
         return std::make_shared<GridManufactoreModel>(c.Resolve<Dad::DadItemObserver>(),
                                                       c.Resolve<GridCellRepository>());
     }).NonLazy();
    // Its constructor subscribes to the drag signals, so it has to exist before the first drag for
    // the cells to be coloured.
    c.BindSingle<GridAvailabilityModel>([](engine::Container& c) {
         return std::make_shared<GridAvailabilityModel>(c.Resolve<Dad::DadModel>(), c.Resolve<GridCellRepository>());
     }).NonLazy();
}

}  // namespace Grid
