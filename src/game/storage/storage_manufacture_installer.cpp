/*
 * Binds the garage scene's kept links and its clear, save and load models, plus an optional loader
 * at start. All three models resolve the same StorageKeptLinksModel, so the links a load keeps are
 * the ones a save writes back and a clearing forgets. Saver and loader also share one clear model:
 * the loader empties the stage through it, and the saver asks it whether a clearing is under way.
 */
#include "game/storage/storage_manufacture_installer.hpp"

#include "engine/di/container.hpp"
#include "game/action_camera/i_camera_model.hpp"
#include "game/player/player_model.hpp"
#include "game/storage/manufacture_stage_builder_model.hpp"
#include "game/storage/storage_manufactore_save_model.hpp"
#include "game/storage/storage_manufacture_clear_model.hpp"
#include "game/storage/storage_manufacture_load_model.hpp"

namespace Storage {

void StorageManufactureInstaller::Install(engine::Container& scene, Options options) {
    scene.BindSingle<StorageKeptLinksModel>();
    scene.BindSingle<StorageManufactureClearModel, IStorageManufactureClearModel>([](engine::Container& c) {
        // The last three are optional: a scene without them still clears its stage, but pays,
        // stores or reports nothing.
        return std::make_shared<StorageManufactureClearModel>(
            c.Resolve<Dad::DadItemsRepository>(), c.Resolve<StorageKeptLinksModel>(),
            c.TryResolve<Player::PlayerModel>(), c.TryResolve<IStorageSaveModel>(),
            c.TryResolve<Dad::DadItemObserver>());
    });
    scene.BindSingle<StorageManufactoreSaveModel, IStorageManufactoreSaveModel, Dad::IDesignSaver>(
        [](engine::Container& c) {
            return std::make_shared<StorageManufactoreSaveModel>(
                c.Resolve<Dad::DadItemsRepository>(), c.Resolve<IStorageSaveModel>(), c.Resolve<Dad::IErrorSink>(),
                c.Resolve<StorageKeptLinksModel>(), c.Resolve<StorageManufactureClearModel>(),
                c.Resolve<Grid::GridModel>());
        });
    scene.BindSingle<StorageManufactureLoadModel, IStorageManufactureLoadModel>([](engine::Container& c) {
        return std::make_shared<StorageManufactureLoadModel>(
            c.Resolve<IStorageLoadModel>(), c.Resolve<Dad::IDadItemFactory>(),
            c.Resolve<Dad::DadItemsStaticRepository>(), c.Resolve<StorageManufactureClearModel>(),
            c.Resolve<Dad::DadItemObserver>(), c.Resolve<Grid::GridModel>(), c.Resolve<StorageKeptLinksModel>(),
            c.TryResolve<ActionCamera::ICameraModel>());
    });
    // Nothing in this installer resolves the builder, so NonLazy is what gets it made; a lazy
    // binding would wait for someone to ask for it.
    if (options.LoadAtStart)
        scene
            .BindSingle<ManufactureStageBuilderModel>([](engine::Container& c) {
                return std::make_shared<ManufactureStageBuilderModel>(c.Resolve<IStorageManufactureLoadModel>());
            })
            .NonLazy();
}

}  // namespace Storage
