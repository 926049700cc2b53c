// The design in the store and its cloud copy: what a load gives, what a save and a clear leave behind, and what
// reaches the cloud folder.
#include "game/storage/storage_save_load_model.hpp"
#include "../../support/temp_dir.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/di/container.hpp"
#include "game/play_games/play_games_controller.hpp"
#include "game/play_games/play_games_global_installer.hpp"
#include "game/storage/storage_installer.hpp"
#include "storage_fixture.hpp"

namespace {

namespace fs = std::filesystem;
using Storage::DadSaveData;
using Storage::DadSaveDataJson;
using Storage::StorageSaveLoadModel;
using StorageTest::StoreScope;

// Builds one known design and checks the store around it at two levels. The plain tests drive the
// save/load model directly against a test store, comparing designs by their serialised text rather
// than field by field. The fixture further down composes the project container with the cloud
// services and the storage installer, so that a save made through the interface can be followed
// into a folder on disk. Both levels work on the current preferences, so a store has to be in
// place before a model is used.
DadSaveData OneWheel() {
    DadSaveData data;
    Dad::DadItem wheel;
    wheel.CranePartType = Dad::CranePartType::RotatingWheel;
    wheel.CellPos = {3, 4};
    wheel.Size = {1, 1};
    wheel.Angle = 90;
    // The id is fixed so that separate calls serialise to the same text; the tests call this
    // several times and compare the results.
    wheel.Id = Core::SGuid("45ec4f53-b18f-498b-bfec-d1cb681c78ea");
    data.Items.push_back(wheel);
    return data;
}

TEST(StorageSaveLoadModelTest, WithoutAReadableStoredDesignEveryLoadGivesTheDefaultAndWritesNothing) {
    // From left to right: no stored value, an empty text, broken JSON, valid JSON that is not an
    // object, and an object whose Items is a number instead of a list.
    for (const char* stored : {static_cast<const char*>(nullptr), "", "{broken", "[1,2]", R"({"Items":7})"}) {
        SCOPED_TRACE(stored ? stored : "absent");
        StoreScope scope;
        if (stored) scope.Store(stored);
        StorageSaveLoadModel model;
        // The target starts with a wheel in it, so a load that reported success but left its
        // argument untouched would fail the comparison below.
        DadSaveData data = OneWheel();
        EXPECT_TRUE(model.Load(data));
        EXPECT_EQ(DadSaveDataJson::ToText(data), StorageSaveLoadModel::DefaultDesignText());
        EXPECT_EQ(scope.HasStored(), stored != nullptr);
        if (stored) {
            EXPECT_EQ(scope.Stored(), stored);
        }
    }
}

TEST(StorageSaveLoadModelTest, ASavedDesignIsWhatTheNextLoadGivesUntilItIsCleared) {
    StoreScope scope;
    StorageSaveLoadModel model;
    int saves = 0;
    auto onSave = model.OnSave.Subscribe([&] { ++saves; });
    ASSERT_TRUE(model.Save(OneWheel()));
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(scope.Stored(), DadSaveDataJson::ToText(OneWheel()));
    DadSaveData data;
    ASSERT_TRUE(model.Load(data));
    EXPECT_EQ(DadSaveDataJson::ToText(data), DadSaveDataJson::ToText(OneWheel()));
    // A design without parts is passed on as it is, not replaced by the default one.
    ASSERT_TRUE(model.Save(DadSaveData{}));
    // The target still holds the wheel from the load before, so an empty result also shows that
    // loading replaces the items instead of adding to them.
    ASSERT_TRUE(model.Load(data));
    EXPECT_TRUE(data.Items.empty());

    model.Clear();
    EXPECT_FALSE(scope.HasStored());
    ASSERT_TRUE(model.Load(data));
    EXPECT_EQ(DadSaveDataJson::ToText(data), StorageSaveLoadModel::DefaultDesignText());
}

TEST(StorageSaveLoadModelTest, AStoreThatCannotBeWrittenIsReportedAndNothingIsUploaded) {
    support::TempDir data("storage");
    ASSERT_TRUE(data.Ok());
    auto prefs = engine::Prefs::Open(data.Path());
    ASSERT_NE(prefs, nullptr);
    engine::Prefs::SetCurrent(prefs.get());
    engine::Log::SetQuiet(true);
    StorageSaveLoadModel model;
    int saves = 0;
    auto onSave = model.OnSave.Subscribe([&] { ++saves; });
    fs::remove(prefs->FilePath());
    EXPECT_FALSE(model.Save(OneWheel()));
    EXPECT_EQ(saves, 0);
    // The current store is a plain global pointer, so it is taken back before prefs goes out of
    // scope and would leave it dangling.
    engine::Prefs::SetCurrent(nullptr);
}

// The run's composition as start-up builds it: the cloud copy in a folder, and the design store.
class StorageCloudTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(cloud.Ok());
        PlayGames::PlayGamesGlobalInstaller::Install(project, cloud.Path());
        Storage::StorageInstaller::Install(project);
        project.Build();
        project.Initialize();
        ASSERT_TRUE(project.Resolve<PlayGames::IGameServices>().IsAuthenticated());
    }
    void TearDown() override { project.Dispose(); }

    // Members are destroyed in reverse order: the container goes first, then the cloud folder,
    // then the store, so services never outlive what they write to.
    StoreScope scope;
    support::TempDir cloud{"storage"};
    engine::Container project{nullptr, "project"};
};

TEST_F(StorageCloudTest, EverySaveIsUploadedAsTheSavedGameOfTheDesign) {
    auto& save = project.Resolve<Storage::IStorageSaveModel>();
    // The interface and the concrete class must resolve to one shared object; two instances would
    // each have their own OnSave listeners.
    EXPECT_EQ(&save, static_cast<Storage::IStorageSaveModel*>(&project.Resolve<StorageSaveLoadModel>()));
    ASSERT_TRUE(save.Save(OneWheel()));
    EXPECT_EQ(cloud.Read(PlayGames::PlayGamesController::STORAGE_SAVE_NAME), DadSaveDataJson::ToText(OneWheel()));
    ASSERT_TRUE(save.Save(StorageSaveLoadModel::DefaultDesign()));
    // The name is spelled out here, while the check above uses the constant, so changing the
    // constant fails this line even though the upload itself still works.
    EXPECT_EQ(cloud.Read("zq_strorage"), StorageSaveLoadModel::DefaultDesignText());

    // Clearing empties the store; the cloud keeps the last design rather than an empty text.
    project.Resolve<Storage::IStorageClearModel>().Clear();
    EXPECT_FALSE(scope.HasStored());
    EXPECT_EQ(cloud.Read("zq_strorage"), StorageSaveLoadModel::DefaultDesignText());
}

}  // namespace
