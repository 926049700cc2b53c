// The store's compositions: what the garage and a stage resolve, and that a change in the garage reaches the
// store and the cloud folder.
#include "game/storage/storage_installer.hpp"
#include "../../support/temp_dir.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/di/container.hpp"
#include "game/play_games/play_games_global_installer.hpp"
#include "game/storage/storage_construction_installer.hpp"
#include "game/storage/storage_construction_load_model.hpp"
#include "game/storage/storage_manufacture_installer.hpp"
#include "storage_fixture.hpp"

namespace {

namespace fs = std::filesystem;
using namespace Storage;
using StorageTest::StoreScope;

// Keeps the message texts in order and ignores their kind, so a test can compare the whole list
// and notice an extra message as well as a missing one.
class RecordingErrors : public Dad::IErrorSink {
public:
    void Set(Dad::ErrorType, const std::string& text) override { Texts.push_back(text); }
    std::vector<std::string> Texts;
};

// Members are built from top to bottom and destroyed in reverse. The in-memory store comes first
// so that it is in place before the project container is composed, and the catalogue, grid, cells,
// items and observer stand above the objects that take them in their constructors.
class StorageInstallerTest : public ::testing::Test {
protected:
    void SetUp() override {
        PlayGames::PlayGamesGlobalInstaller::Install(project, cloud);
        StorageInstaller::Install(project);
        project.Build();
        project.Initialize();
    }
    void TearDown() override { project.Dispose(); }

    std::string CloudCopy() const { return cloud.Read("zq_strorage"); }

    StoreScope scope;
    support::TempDir cloud{"storage"};
    engine::Container project{nullptr, "project"};
    // What the garage scene binds before the store's part.
    Dad::DadItemsStaticRepository catalogue{[] {
        // Catalogue() hands out a shared const reference, so the templates are copied into a
        // catalogue that this fixture owns and can bind as a non-const object.
        std::vector<std::unique_ptr<Dad::DadItemTemplate>> items;
        StorageTest::Catalogue().Go(
            [&](Dad::DadItemTemplate& t) { items.push_back(std::make_unique<Dad::DadItemTemplate>(t)); });
        return items;
    }()};
    Grid::GridModel grid;
    Grid::GridCellRepository cells{grid};
    Grid::GridCellController::Factory cellFactory;
    Dad::DadItemsRepository items;
    Dad::DadItemObserver observer;
    Grid::GridManufactoreModel bookkeeping{observer, cells};
    Dad::DadItemCompositionFactory factory{catalogue, grid, cells, items, observer};
    RecordingErrors errors;
};

TEST_F(StorageInstallerTest, TheGarageRebuildsTheDesignAndStoresAndUploadsItsChanges) {
    // The cells must exist before the scene is initialized: LoadAtStart puts the design on the
    // grid before Initialize returns, with no load call in the test.
    Grid::GridGeneratorModel(cells, cellFactory).Initialize();
    engine::Container scene{&project, "garage"};
    scene.BindInstance<Dad::DadItemsStaticRepository>(catalogue);
    scene.BindInstance<Grid::GridModel>(grid);
    scene.BindInstance<Dad::DadItemsRepository>(items);
    scene.BindInstance<Dad::DadItemObserver>(observer);
    scene.BindInstance<Dad::DadItemCompositionFactory, Dad::IDadItemFactory>(factory);
    scene.BindInstance<Dad::IErrorSink>(errors);
    StorageManufactureInstaller::Install(scene, {.LoadAtStart = true});
    scene.Build();
    scene.Initialize();
    EXPECT_EQ(items.Cnt(), 7);

    auto& saver = scene.Resolve<Dad::IDesignSaver>();
    // Both interfaces must lead to one save model. The casts matter because an interface part of
    // an object can have another address than the whole object.
    EXPECT_EQ(&saver, static_cast<Dad::IDesignSaver*>(&scene.Resolve<StorageManufactoreSaveModel>()));
    EXPECT_EQ(&scene.Resolve<IStorageManufactoreSaveModel>(),
              static_cast<IStorageManufactoreSaveModel*>(&scene.Resolve<StorageManufactoreSaveModel>()));
    ASSERT_TRUE(scene.Resolve<IStorageManufactureLoadModel>().LoadIntoStage({}));
    EXPECT_EQ(items.Cnt(), 7);

    items.Items()[6]->PosModel().SetCellPos({19, 21});
    ASSERT_TRUE(saver.SaveFromStage());
    // Compared straight after the save, with no frame run and no waiting, so the upload has to be
    // finished when SaveFromStage returns.
    EXPECT_EQ(CloudCopy(), scope.Stored());
    EXPECT_NE(scope.Stored().find(R"("CellPos":{"x":19,"y":21})"), std::string::npos);

    scene.Resolve<IStorageManufactureClearModel>().ClearStage();
    EXPECT_FALSE(saver.SaveFromStage());
    // Comparing the whole list also shows that the loads, the successful save and the clearing
    // reported nothing.
    EXPECT_EQ(errors.Texts, std::vector<std::string>{StorageManufactoreSaveModel::NO_ITEMS_TEXT});
    scene.Dispose();
}

TEST_F(StorageInstallerTest, AStageResolvesTheCheckedDesign) {
    engine::Container scene{&project, "stage"};
    scene.BindInstance<Dad::DadItemsStaticRepository>(catalogue);
    scene.BindInstance<Grid::GridModel>(grid);
    StorageConstructionInstaller::Install(scene);
    scene.Build();
    scene.Initialize();
    DadSaveData data;
    ASSERT_TRUE(scene.Resolve<StorageConstructionLoadModel>().Load(data));
    EXPECT_EQ(data.Items.size(), 7u);
    // The store writes MinSize as 0, so the 3 shows that the base's limits were filled in from the
    // catalogue.
    EXPECT_EQ(data.Items[0].MinSize, 3);
    scene.Dispose();
}

}  // namespace
