/*
 * Binds one shared store object behind its concrete type and its three interfaces, so saving,
 * loading and clearing through any of them work on the same stored design.
 */
#include "game/storage/storage_installer.hpp"

#include "engine/di/container.hpp"
#include "game/play_games/play_games_controller.hpp"
#include "game/storage/storage_save_load_model.hpp"

namespace Storage {

void StorageInstaller::Install(engine::Container& project) {
    project.BindSingle<StorageSaveLoadModel, IStorageSaveModel, IStorageLoadModel, IStorageClearModel>(
        [](engine::Container& c) {
            return std::make_shared<StorageSaveLoadModel>(c.TryResolve<PlayGames::PlayGamesController>());
        });
}

}  // namespace Storage
