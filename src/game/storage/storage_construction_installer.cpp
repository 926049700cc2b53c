/*
 * Registers the construction load model in a scene's container as a single shared object, whose
 * factory resolves the design loader, parts catalogue and grid.
 */
#include "game/storage/storage_construction_installer.hpp"

#include "engine/di/container.hpp"
#include "game/storage/storage_construction_load_model.hpp"

namespace Storage {

void StorageConstructionInstaller::Install(engine::Container& scene) {
    scene.BindSingle<StorageConstructionLoadModel>([](engine::Container& c) {
        return std::make_shared<StorageConstructionLoadModel>(
            c.Resolve<IStorageLoadModel>(), c.Resolve<Dad::DadItemsStaticRepository>(), c.Resolve<Grid::GridModel>());
    });
}

}  // namespace Storage
