// The garage as the game composes it for ropes: parts, store, camera and the rope bindings, with a fresh store.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include <fmt/format.h>
#include "../../support/scene_runner.hpp"
#include "engine/core/log.hpp"
#include "engine/prefs/prefs.hpp"

#include "engine/render/camera_2d.hpp"
#include "game/action_camera/camera_installer.hpp"
#include "game/action_camera/i_camera_model.hpp"
#include "game/dad/dad_item_controller.hpp"
#include "game/dad/dad_items_repository.hpp"
#include "game/dad/ui/dad_ui_installer.hpp"
#include "game/grid/grid_model.hpp"
#include "game/manufacture/manufacture_scene_installer.hpp"
#include "game/player/player_model.hpp"
#include "game/rope/ropes_manufacture_installer.hpp"
#include "game/storage/storage_installer.hpp"
#include "game/storage/storage_manufacture_installer.hpp"
#include "game/storage/storage_save_load_model.hpp"
#include "game/ui/ui_installer.hpp"

namespace RopeTest {

using Storage::StorageSaveLoadModel;

// Must be the Id of a part in the default design: tests look it up through Part() and use the
// result without a null check.
constexpr const char* kEngineId = "cf02901a-dbf5-4ba9-903c-8c0f154c73a4";
constexpr const char* kTopWheelId = "61dcd7bc-987d-4c92-9eb0-6d7de9f5e3eb";

// Construction loads whatever the current Prefs hold, so a test that wants its own design writes
// it under SAVE_KEY first. The references handed out by Get() belong to this garage and must not
// be kept after it.
class RopeGarage {
public:
    // `withUi`: also the garage's dialogs and panels (the statistics dialogs).
    explicit RopeGarage(bool withUi = false)
        : _app(
              [withUi](engine::Scene& s, engine::Container& c) {
                  if (withUi) Ui::UiInstaller::Install(s, c);
                  Storage::StorageInstaller::Install(c);
                  c.BindSingle<Player::PlayerModel>();
                  ActionCamera::CameraInstaller::Install(s, c);
                  ActionCamera::CameraManufactureInstaller::Install(c);
                  Manufacture::ManufactureSceneInstaller::Install(s, c);
                  if (withUi) DadUi::DadUiInstaller::Install(s, c);
                  Rope::RopesManufactureInstaller::Install(s, c);
                  Storage::StorageManufactureInstaller::Install(c, {.LoadAtStart = true});
              },
              1280, 720) {
        // One frame runs the load, so a test can count parts and ropes straight after constructing
        // the garage.
        _app.Frames(1);
    }
    template <typename T>
    T& Get() {
        return _app.Container().Resolve<T>();
    }
    void Frames(int n) { _app.Frames(n); }
    engine::Scene& Scene() { return _app.Scene(); }
    // A press and release at a screen point, as a finger would, and a few frames for it to land.
    void Tap(engine::Vec2 screen) {
        // The script takes absolute frame numbers, so they are counted from the current one: at
        // frame 100 the press lands on 101, the release on 103, and the six frames below run to
        // 106.
        const int f = int(engine::Time().FrameCount);
        _app.Script(fmt::format("{} down {} {}\n{} up {} {}\n", f + 1, screen.x, screen.y, f + 3, screen.x, screen.y));
        _app.Frames(6);
    }
    // The screen point of a cell's centre.
    engine::Vec2 ScreenOfCell(engine::Vec2Int cell) {
        const engine::Vec3 world = Get<Grid::GridModel>().GetWorldBoxCenterPos(cell, {1, 1});
        return Get<ActionCamera::ICameraModel>().Camera().WorldToScreenPoint(world);
    }
    Dad::DadItemController* Part(const char* id) { return Get<Dad::DadItemsRepository>().GetByGuid(Core::SGuid(id)); }

private:
    support::SceneRunner _app;
};

// Garages are locals of the test body, so they are gone before TearDown takes the store away.
class RopeGarageTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture object for every test, so no design leaks from one test into
    // the next.
    std::unique_ptr<engine::Prefs> prefs = engine::Prefs::OpenInMemory();
    void SetUp() override { engine::Prefs::SetCurrent(prefs.get()); }
    void TearDown() override {
        // SetCurrent was given a raw pointer; it is cleared here because `prefs` is destroyed
        // right after TearDown.
        engine::Prefs::SetCurrent(nullptr);
        // Needed even where a test stops the capture itself: a failed ASSERT returns from the body
        // before reaching that call.
        engine::Log::StopCapture();
    }
    std::string Stored() { return prefs->GetString(StorageSaveLoadModel::SAVE_KEY); }
};

}  // namespace RopeTest
