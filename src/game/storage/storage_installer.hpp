// The design store for the whole run.
#pragma once

namespace engine {
class Container;
}

namespace Storage {

struct StorageInstaller {
    // StorageSaveLoadModel, also as IStorageSaveModel, IStorageLoadModel and IStorageClearModel; it uploads
    // through the PlayGamesController when one is bound.
    static void Install(engine::Container& project);
};

}  // namespace Storage
