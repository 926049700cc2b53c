// The design store's part of the garage scene.
#pragma once

namespace engine {
class Container;
}

namespace Storage {

struct StorageManufactureInstaller {
    struct Options {
        // Also binds ManufactureStageBuilderModel, which rebuilds the garage from the store when the composition
        // initialises. Install after everything the parts need at Initialize (the grid's cells) and after
        // whatever sets the garage's start view, so the design's framing wins.
        bool LoadAtStart = false;
    };

    // StorageKeptLinksModel; StorageManufactureClearModel (+ IStorageManufactureClearModel);
    // StorageManufactoreSaveModel (+ IStorageManufactoreSaveModel, Dad::IDesignSaver);
    // StorageManufactureLoadModel (+ IStorageManufactureLoadModel). Needs IStorageSaveModel and IStorageLoadModel
    // (StorageInstaller), Dad::DadItemsRepository, Dad::IDadItemFactory, Dad::DadItemsStaticRepository,
    // Dad::DadItemObserver, Grid::GridModel and Dad::IErrorSink (the scene's message channel); uses
    // ActionCamera::ICameraModel when one is bound.
    static void Install(engine::Container& scene, Options options);
    static void Install(engine::Container& scene) { Install(scene, Options{}); }
};

}  // namespace Storage
