// The design store in the garage scene as the game composes it: parts made by the garage's own factory, with
// their objects, rebuilt from the store and stored back.
#include <gtest/gtest.h>

#include "../../support/scene_runner.hpp"
#include "../manufacture/garage_scene_fixture.hpp"
#include "game/action_camera/camera_installer.hpp"
#include "game/action_camera/i_camera_model.hpp"
#include "game/dad/dad_item_observer.hpp"
#include "game/dad/dad_model.hpp"
#include "game/storage/dad_save_data_json.hpp"
#include "game/storage/i_storage_manufactore_save_model.hpp"
#include "game/storage/i_storage_manufacture_load_model.hpp"
#include "game/storage/storage_installer.hpp"
#include "game/storage/storage_manufacture_installer.hpp"
#include "game/storage/storage_save_load_model.hpp"

namespace {

using Storage::StorageSaveLoadModel;

TEST(StorageGarageScene, TheGarageRebuildsTheStoredDesignWithItsObjectsAndStoresItBackUnchanged) {
    GarageSceneTest::GarageScene garage([](engine::Scene&, engine::Container& c) {
        Storage::StorageInstaller::Install(c);
        Storage::StorageManufactureInstaller::Install(c);
    });
    ASSERT_TRUE(garage.Ok());
    auto& load = garage.Get<Storage::IStorageManufactureLoadModel>();
    auto& items = garage.Get<Dad::DadItemsRepository>();
    ASSERT_TRUE(load.LoadIntoStage({.RepositionCamera = true}));
    garage.Frames(2);
    ASSERT_EQ(items.Cnt(), 7);
    for (Dad::DadItemController* part : items.Items()) EXPECT_NE(part->GetView<Dad::DadItemView>(), nullptr);

    // The garage's own saver hands the design to the store.
    ASSERT_TRUE(garage.Get<Dad::IDesignSaver>().SaveFromStage());
    EXPECT_EQ(engine::Prefs::Current().GetString(StorageSaveLoadModel::SAVE_KEY),
              StorageSaveLoadModel::DefaultDesignText());

    // Loading again replaces every part and its object; nothing is doubled.
    ASSERT_TRUE(load.LoadIntoStage({}));
    garage.Frames(2);
    EXPECT_EQ(items.Cnt(), 7);
    EXPECT_EQ(garage.Get<Grid::GridCellRepository>().Get(19, 17)->StorageModel().Cnt(), 2);
    ASSERT_TRUE(garage.Get<Dad::IDesignSaver>().SaveFromStage());
    EXPECT_EQ(engine::Prefs::Current().GetString(StorageSaveLoadModel::SAVE_KEY),
              StorageSaveLoadModel::DefaultDesignText());
}

// The garage scene composed as the game composes it, with the store installed last and loading at start.
class StoredGarage {
public:
    StoredGarage()
        : _app(
              [](engine::Scene& s, engine::Container& c) {
                  Storage::StorageInstaller::Install(c);
                  c.BindSingle<Player::PlayerModel>();
                  ActionCamera::CameraInstaller::Install(s, c);
                  ActionCamera::CameraManufactureInstaller::Install(c);
                  Manufacture::ManufactureSceneInstaller::Install(s, c);
                  Storage::StorageManufactureInstaller::Install(c, {.LoadAtStart = true});
              }) {
        _app.Frames(1);
    }
    template <typename T>
    T& Get() {
        return _app.Container().Resolve<T>();
    }
    void Frames(int n) { _app.Frames(n); }

private:
    support::SceneRunner _app;
};

TEST(StorageGarageScene, AGarageOpenedAgainShowsExactlyTheDesignLeftInIt) {
    auto prefs = engine::Prefs::OpenInMemory();
    engine::Prefs::SetCurrent(prefs.get());
    std::string left;
    {
        StoredGarage garage;
        auto& items = garage.Get<Dad::DadItemsRepository>();
        ASSERT_EQ(items.Cnt(), 7);
        // The camera stands over the design's middle.
        const engine::Vec3 centre = garage.Get<Grid::GridModel>().GetWorldBoxCenterPos({16, 12}, {8, 8});
        EXPECT_NEAR(garage.Get<ActionCamera::ICameraModel>().WordlPosition().x, centre.x, 1e-3f);
        EXPECT_NEAR(garage.Get<ActionCamera::ICameraModel>().WordlPosition().y, centre.y, 1e-3f);

        // Move the top wheel up a row and take a new wheel from the list, as the pointer would.
        garage.Get<Player::PlayerModel>().AddMoney(1000);
        auto& dad = garage.Get<Dad::DadModel>();
        auto& grid = garage.Get<Grid::GridModel>();
        auto& camera = garage.Get<ActionCamera::ICameraModel>();
        const auto screenOf = [&](engine::Vec2Int cell) {
            // The drag model reads screen points through the camera; walk back from world to screen.
            const engine::Vec3 world = grid.GetWorldBoxCenterPos(cell, {1, 1});
            const engine::Vec3 origin = camera.ScreenToWorldPoint({0, 0, 0});
            const engine::Vec3 unitX = camera.ScreenToWorldPoint({1, 0, 0}) - origin;
            const engine::Vec3 unitY = camera.ScreenToWorldPoint({0, 1, 0}) - origin;
            return engine::Vec2{(world.x - origin.x) / unitX.x, (world.y - origin.y) / unitY.y};
        };
        Dad::DadItemController& top = *items.Items()[6];
        dad.BeginDrag(top, screenOf({19, 19}));
        dad.Drag(screenOf({19, 20}));
        dad.EndDrag({});
        ASSERT_EQ(top.PosModel().CellPos(), engine::Vec2Int(19, 20));
        ASSERT_NE(dad.BeginDrag(Dad::CranePartType::RotatingWheel, screenOf({5, 5})), nullptr);
        dad.EndDrag({});
        garage.Frames(2);
        ASSERT_EQ(items.Cnt(), 8);
        left = prefs->GetString(StorageSaveLoadModel::SAVE_KEY);
        EXPECT_NE(left.find(R"("CellPos":{"x":19,"y":20})"), std::string::npos);
        EXPECT_NE(left.find(R"("CellPos":{"x":5,"y":5})"), std::string::npos);
    }
    {
        StoredGarage garage;
        EXPECT_EQ(garage.Get<Dad::DadItemsRepository>().Cnt(), 8);
        ASSERT_TRUE(garage.Get<Storage::IStorageManufactoreSaveModel>().SaveFromStage());
        EXPECT_EQ(prefs->GetString(StorageSaveLoadModel::SAVE_KEY), left);
    }
    engine::Prefs::SetCurrent(nullptr);
}

}  // namespace
