// The design store's part of a stage and of the main menu.
#pragma once

namespace engine {
class Container;
}

namespace Storage {

struct StorageConstructionInstaller {
    // StorageConstructionLoadModel. Needs IStorageLoadModel (StorageInstaller), Dad::DadItemsStaticRepository
    // and Grid::GridModel.
    static void Install(engine::Container& scene);
};

}  // namespace Storage
