// Springs in the garage as the game composes it: the stored springs built as real garage springs and written
// back exactly as read, bad ones dropped with the rest kept, the spring points, the creator driven by taps,
// the popup's remove, and a spring dying with its part. Money moves with every purchase and refund.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>

#include <fmt/format.h>
#include "../../support/scene_runner.hpp"
#include "engine/core/log.hpp"
#include "engine/prefs/prefs.hpp"
#include "engine/render/camera_2d.hpp"
#include "engine/render/line_renderer.hpp"
#include "game/action_camera/camera_installer.hpp"
#include "game/action_camera/i_camera_model.hpp"
#include "game/app/translation.hpp"
#include "game/config/config_model.hpp"
#include "game/creator/creator_manufacture_installer.hpp"
#include "game/dad/dad_item_controller.hpp"
#include "game/dad/dad_item_edit_model.hpp"
#include "game/dad/dad_items_repository.hpp"
#include "game/dad/dad_model.hpp"
#include "game/dad/ui/dad_ui_installer.hpp"
#include "game/grid/grid_model.hpp"
#include "game/manufacture/manufacture_scene_installer.hpp"
#include "game/player/player_model.hpp"
#include "game/rope/rope_repository.hpp"
#include "game/rope/rope_spring_stats_dlg.hpp"
#include "game/rope/rope_spring_stats_dlg_controller.hpp"
#include "game/rope/ropes_manufacture_installer.hpp"
#include "game/spring/spring_creator_controller.hpp"
#include "game/spring/spring_interaction_point_view.hpp"
#include "game/spring/spring_look.hpp"
#include "game/spring/spring_sketch_settings_ui.hpp"
#include "game/spring/spring_sketch_view.hpp"
#include "game/spring/spring_stats_rows.hpp"
#include "game/spring/springs_list_ui.hpp"
#include "game/spring/springs_manufacture_controller.hpp"
#include "game/spring/springs_manufacture_installer.hpp"
#include "game/storage/i_storage_manufactore_save_model.hpp"
#include "game/storage/storage_installer.hpp"
#include "game/storage/storage_manufacture_clear_model.hpp"
#include "game/storage/storage_manufacture_installer.hpp"
#include "game/storage/storage_save_load_model.hpp"
#include "game/ui/ui_installer.hpp"

namespace {

using engine::Vec2Int;
using Storage::StorageSaveLoadModel;

// These ids must match the items of the default design: the tests look parts up by them and put
// them into the stored JSON as the ends of springs.
constexpr const char* kBaseId = "a0a75892-3e79-4078-a5f4-38f24bff7ee2";
constexpr const char* kTowerId = "59d43880-e2b3-4180-bc6f-3b020dd257ec";
constexpr const char* kBoomId = "ab53e088-a1c1-4dde-ac0f-2569ccdcb831";

// Runs the garage scene for a test with the same installers the game uses. The design is read
// while the constructor runs, so the current Prefs must be set, and any design to be loaded
// already stored, before one of these is made. With nothing stored, the default design is loaded.
class SpringGarage {
public:
    // `withUi`: also the garage's dialogs and panels (the statistics dialogs).
    explicit SpringGarage(bool withUi = false)
        : _app(
              [withUi](engine::Scene& s, engine::Container& c) {
                  if (withUi) Ui::UiInstaller::Install(s, c);
                  Storage::StorageInstaller::Install(c);
                  c.BindSingle<Player::PlayerModel>();
                  ActionCamera::CameraInstaller::Install(s, c);
                  ActionCamera::CameraManufactureInstaller::Install(c);
                  Creator::CreatorManufactureInstaller::Install(c);
                  Manufacture::ManufactureSceneInstaller::Install(s, c);
                  if (withUi) DadUi::DadUiInstaller::Install(s, c);
                  Rope::RopesManufactureInstaller::Install(s, c);
                  Spring::SpringsManufactureInstaller::Install(s, c);
                  // LoadAtStart fills the stage from the stored design by itself, which is why no
                  // test calls a load.
                  Storage::StorageManufactureInstaller::Install(c, {.LoadAtStart = true});
              },
              1280, 720) {
        // The first frames run here, so a test finds the parts and springs already built and the
        // buttons laid out when the constructor returns.
        _app.Frames(2);
    }
    template <typename T>
    T& Get() {
        return _app.Container().Resolve<T>();
    }
    void Frames(int n) { _app.Frames(n); }
    engine::Scene& Scene() { return _app.Scene(); }
    // Taps at a screen point as a player would. The script wants absolute frame numbers, so they
    // are counted from the current frame: at frame 10 the press falls on 11 and the release on 13.
    // Six frames are then run, which leaves a few after the release for the garage to react.
    void Tap(engine::Vec2 screen) {
        const int f = int(engine::Time().FrameCount);
        _app.Script(fmt::format("{} down {} {}\n{} up {} {}\n", f + 1, screen.x, screen.y, f + 3, screen.x, screen.y));
        _app.Frames(6);
    }
    // Asks the camera anew on each call, so the point is right for wherever the camera stands now.
    // Garage points lie in the plane z = 0.
    engine::Vec2 ScreenOf(engine::Vec2 world) {
        return Get<ActionCamera::ICameraModel>().Camera().WorldToScreenPoint({world.x, world.y, 0});
    }
    engine::Vec2 ScreenOfCorner(Vec2Int corner) { return ScreenOf(Get<Grid::GridModel>().GetWorldPos(corner).xy()); }
    // The rectangle is the one from the last layout, so a frame must have run first. Without a
    // springs list in the scene the result is {0, 0}.
    engine::Vec2 ButtonCentre(Spring::SpringType type) {
        auto* list = Scene().FindFirst<Spring::SpringsListUi>();
        return list ? list->ButtonFor(type)->Button().LastRect().Center() : engine::Vec2{};
    }
    Dad::DadItemController* Part(const char* id) { return Get<Dad::DadItemsRepository>().GetByGuid(Core::SGuid(id)); }
    Spring::SpringSketchRepository& Springs() { return Get<Spring::SpringSketchRepository>(); }

private:
    support::SceneRunner _app;
};

// Gives each test its own empty in-memory Prefs, so a design saved by one test is never loaded by
// the next. A test that wants another design writes it under SAVE_KEY before making its garage.
class SpringGarageTest : public ::testing::Test {
protected:
    std::unique_ptr<engine::Prefs> prefs = engine::Prefs::OpenInMemory();
    void SetUp() override { engine::Prefs::SetCurrent(prefs.get()); }
    void TearDown() override {
        // The current Prefs is a plain pointer to the object this fixture owns, so it is cleared
        // before that object is destroyed.
        engine::Prefs::SetCurrent(nullptr);
        // A failed ASSERT leaves the test body early and skips its own StopCapture, so the capture
        // is also ended here.
        engine::Log::StopCapture();
    }
    std::string Stored() { return prefs->GetString(StorageSaveLoadModel::SAVE_KEY); }
    // Compares as parsed JSON, where spacing does not matter. Parsing throws on text that is not
    // JSON, so a save must have happened before this is called.
    nlohmann::json StoredSprings() { return nlohmann::json::parse(Stored())["Springs"]; }
    static nlohmann::json DefaultSprings() {
        return nlohmann::json::parse(StorageSaveLoadModel::DefaultDesignText())["Springs"];
    }
};

// Nothing is stored at the start, so this checks the full round trip of the default design: load,
// build, save.
TEST_F(SpringGarageTest, TheDefaultDesignsFourSpringsAreBuiltAtTheirCornersAndStoredBackUnchanged) {
    SpringGarage garage;
    auto& springs = garage.Springs();
    ASSERT_EQ(springs.Cnt(), 4);
    const auto& grid = garage.Get<Grid::GridModel>();
    const Storage::DadSaveData design = StorageSaveLoadModel::DefaultDesign();
    for (int i = 0; i < 4; ++i) {
        const Spring::SpringSketchController& s = *springs.At(i);
        // Pairing by index also checks that springs are built in the order in which they are
        // stored.
        const Storage::DadSpring& stored = design.Springs[size_t(i)];
        EXPECT_EQ(int(s.Settings().SpringType), stored.SpringType);
        // Compares pointers: the spring must hold the very part that lives in the repository, not
        // an equal one.
        EXPECT_EQ(s.Settings().From.DadItem, garage.Part(stored.ConnectDadItems[0].ToString().c_str()));
        EXPECT_EQ(s.Settings().To.Corner, stored.Corners[1]);
        // The line runs from the first corner's world position to the second's, a loop on each end.
        ASSERT_NE(s.View(), nullptr);
        const engine::LineRenderer& line = *s.View()->Lr();
        ASSERT_EQ(line.PositionCount(), 2);
        EXPECT_NEAR(line.GetPosition(0).x, grid.GetWorldPos(stored.Corners[0]).x, 1e-5f);
        EXPECT_NEAR(line.GetPosition(1).y, grid.GetWorldPos(stored.Corners[1]).y, 1e-5f);
        EXPECT_NEAR(s.View()->Loop(0)->Owner().GetTransform().Position().x, line.GetPosition(0).x, 1e-5f);
    }
    // The first spring's corners lie two cells apart one way and one the other, so it costs √(2² +
    // 1²) ≈ 2.236 times its price per unit.
    EXPECT_NEAR(springs.At(0)->GetPrice(), std::sqrt(5.f) * springs.At(0)->Origin().InitPrice, 1e-4f);
    ASSERT_TRUE(garage.Get<Storage::IStorageManufactoreSaveModel>().SaveFromStage());
    // The whole text is compared, not only the springs, so a change in key order or in the way
    // numbers are written fails here too.
    EXPECT_EQ(Stored(), StorageSaveLoadModel::DefaultDesignText());
}

// Each case takes a copy of the first spring, breaks one thing in it and adds it after the four
// good ones. Loading must drop that copy alone, say why, and leave parts and springs as they were.
TEST_F(SpringGarageTest, ABadStoredSpringIsDroppedWithAWarningAndTheRestOfTheDesignKept) {
    struct Case {
        const char* what;
        std::function<void(nlohmann::json&)> edit;
        // A piece of the log line that gives the reason, so a spring dropped for some other reason
        // fails the case.
        const char* warning;
    };
    const Case cases[] = {
        {"a missing part", [](auto& s) { s["ConnectDadItems"][1]["Value"] = "00000000-0000-0000-0000-000000000001"; },
         "no part has the Id"},
        {"the same part twice", [](auto& s) { s["ConnectDadItems"][1]["Value"] = kBoomId; }, "to itself"},
        {"a corner off its part",
         [](auto& s) {
             // The tower's corners lie at x = 19 and x = 20, so x = 25 is well off it while the
             // part itself still exists.
             s["Corners"][1] = {{"x", 25}, {"y", 19}};
         },
         "not on its Tower"},
        {"an unknown kind", [](auto& s) { s["SpringType"] = 42; }, "kind 42"},
        {"no length",
         [](auto& s) {
             // Both ends get the corner (19, 19) but different parts. That keeps the case apart
             // from the one where a spring joins a part to itself, and leaves a length of 0.
             s["Corners"][0] = {{"x", 19}, {"y", 19}};
             s["Corners"][1] = {{"x", 19}, {"y", 19}};
             s["ConnectDadItems"][0]["Value"] = kTowerId;
             s["ConnectDadItems"][1]["Value"] = kBoomId;
         },
         "no length"},
        {"one corner", [](auto& s) { s["Corners"].erase(1); }, "1 corners instead of 2"},
        {"a part that takes no springs",
         [](auto& s) { s["ConnectDadItems"][1]["Value"] = "61dcd7bc-987d-4c92-9eb0-6d7de9f5e3eb"; },
         "takes no springs"},
    };
    for (const Case& c : cases) {
        // Parsed afresh for every case, so one case's damage does not carry over into the next.
        nlohmann::json design = nlohmann::json::parse(StorageSaveLoadModel::DefaultDesignText());
        nlohmann::json bad = design["Springs"][0];
        c.edit(bad);
        design["Springs"].push_back(bad);
        ASSERT_TRUE(prefs->SetString(StorageSaveLoadModel::SAVE_KEY, design.dump()));
        // Capturing has to begin before the garage is made, because the warning is logged while it
        // loads.
        engine::Log::StartCapture();
        {
            SpringGarage garage;
            EXPECT_EQ(garage.Get<Dad::DadItemsRepository>().Cnt(), 7) << c.what;
            EXPECT_EQ(garage.Springs().Cnt(), 4) << c.what;
            const auto& lines = engine::Log::Captured();
            EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const engine::LogLine& l) {
                // The bad spring is the fifth entry, which is number 4 counting from 0. The number
                // and the reason must stand in the same line, and that line must be above Info
                // level.
                return l.Level != engine::LogLevel::Info && l.Text.find("spring 4 is dropped") != std::string::npos &&
                       l.Text.find(c.warning) != std::string::npos;
            })) << c.what;
            ASSERT_TRUE(garage.Get<Storage::IStorageManufactoreSaveModel>().SaveFromStage());
            // Saving after the drop gives the default text again, so the bad entry is gone from
            // the store and the next load has nothing to warn about.
            EXPECT_EQ(Stored(), StorageSaveLoadModel::DefaultDesignText()) << c.what;
        }
        engine::Log::StopCapture();
    }
}

// A corner offers a point only if no other part has it too and no spring holds it. The first block
// counts points on the default design, the second on a small one made for the purpose.
TEST_F(SpringGarageTest, SpringPointsStandOnFreeCornersOnly) {
    {
        SpringGarage garage;
        auto& creator = garage.Get<Spring::SpringCreatorController>();
        std::map<std::string, std::vector<Vec2Int>> points;
        // Keyed by id, so the checks below do not depend on the order in which the parts are
        // collected.
        for (auto& [part, corners] : creator.CollectPoints()) points[part->IdModel().Id().ToString()] = corners;
        ASSERT_EQ(points.size(), 3u);  // base, tower and boom take springs; wheels and the engine do not
        // The tower meets the base at its foot and crosses the boom: those corners offer no point; the four its
        // springs hold are taken.
        EXPECT_EQ(points[kTowerId], (std::vector<Vec2Int>{{19, 14}, {20, 14}, {19, 15}, {20, 15}}));
        // The base is 5×1 cells, so it has 6 × 2 = 12 corners. Two are shared with the tower's
        // foot and two hold springs, which leaves 8.
        EXPECT_EQ(points[kBaseId].size(), 12u - 2 - 2);
        // The boom has 14 corners. Four are shared with the tower that crosses it and two hold
        // springs, which leaves 8.
        EXPECT_EQ(points[kBoomId].size(), 14u - 4 - 2);
        // The first two are where the tower stands on the base, the last two are the ends of the
        // base's springs.
        for (Vec2Int taken : {Vec2Int{19, 13}, Vec2Int{20, 13}, Vec2Int{17, 13}, Vec2Int{22, 13}})
            EXPECT_EQ(std::count(points[kBaseId].begin(), points[kBaseId].end(), taken), 0);
    }

    // A 2×1 boom alone offers six; two towers side by side share an edge, whose two corners neither offers.
    nlohmann::json design = nlohmann::json::parse(StorageSaveLoadModel::DefaultDesignText());
    // Springs name their parts by id, and the parts are replaced below, so the design starts
    // without any springs or ropes.
    design["Springs"] = nlohmann::json::array();
    design["Ropes"] = nlohmann::json::array();
    // Copies of real items keep every other field valid; only place, size and id are changed.
    nlohmann::json boom = design["Items"][2], tower = design["Items"][1];
    boom["CellPos"] = {{"x", 5}, {"y", 5}};
    boom["Size"] = {{"x", 2}, {"y", 1}};
    tower["CellPos"] = {{"x", 10}, {"y", 5}};
    tower["Size"] = {{"x", 1}, {"y", 2}};
    nlohmann::json tower2 = tower;
    tower2["CellPos"] = {{"x", 11}, {"y", 5}};
    // Parts are looked up by id, so the copied tower needs one of its own.
    tower2["Id"]["Value"] = "11111111-2222-4333-8444-555555555555";
    design["Items"] = {boom, tower, tower2};
    ASSERT_TRUE(prefs->SetString(StorageSaveLoadModel::SAVE_KEY, design.dump()));
    SpringGarage small;
    ASSERT_EQ(small.Get<Dad::DadItemsRepository>().Cnt(), 3);
    std::vector<size_t> counts;
    std::vector<Vec2Int> left;
    for (auto& [part, corners] : small.Get<Spring::SpringCreatorController>().CollectPoints()) {
        counts.push_back(corners.size());
        if (part->PosModel().CellPos() == Vec2Int{10, 5}) left = corners;
    }
    // The boom has 3 × 2 = 6 corners and touches nothing. Each 1×2 tower has 2 × 3 = 6, of which
    // the three on the line x = 11 belong to both, so three are left on each.
    EXPECT_EQ(counts, (std::vector<size_t>{6, 3, 3}));
    EXPECT_EQ(left, (std::vector<Vec2Int>{{10, 5}, {10, 6}, {10, 7}}));
}

// Walks through a purchase with real taps: choose a kind, tap a start corner, tap a corner on
// another part. It also covers the taps that must change nothing and the two sides of the money
// limit.
TEST_F(SpringGarageTest, TwoTappedCornersOnTwoPartsBuyTheSpringForItsLengthAndStoreIt) {
    SpringGarage garage;
    auto& player = garage.Get<Player::PlayerModel>();
    player.AddMoney(500);
    auto& creator = garage.Get<Spring::SpringCreatorController>();
    auto& points = garage.Get<Spring::SpringInteractionPointsRepository>();

    garage.Tap(garage.ButtonCentre(Spring::SpringType::Spring3));
    ASSERT_TRUE(creator.IsVisible());
    EXPECT_EQ(creator.SpringType(), Spring::SpringType::Spring3);
    EXPECT_TRUE(
        garage.Scene().FindFirst<Spring::SpringsListUi>()->ButtonFor(Spring::SpringType::Spring3)->IsHighlighted());
    // The free corners of the base, the tower and the boom, 20 in all.
    EXPECT_EQ(points.Cnt(), 8 + 4 + 8);

    const float before = player.Money();
    garage.Tap(garage.ScreenOfCorner({21, 18}));  // the boom
    ASSERT_TRUE(creator.HasStartPoint());
    // A selected point is the blinking one; each bool adds 0 or 1 to the count.
    auto blinking = [&] {
        int n = 0;
        for (auto* p : points.All()) n += p->IsSelected();
        return n;
    };
    EXPECT_EQ(blinking(), 1);
    garage.Frames(10);
    garage.Tap(garage.ScreenOfCorner({21, 18}));  // again: stops blinking, still the start
    EXPECT_EQ(blinking(), 0);
    EXPECT_TRUE(creator.HasStartPoint());
    // A spring needs two different parts, so a second corner on the start's own part neither buys
    // nor ends the choice.
    garage.Tap(garage.ScreenOfCorner({22, 17}));  // another point of the boom: ignored
    EXPECT_TRUE(creator.IsVisible());
    EXPECT_EQ(garage.Springs().Cnt(), 4);
    EXPECT_FLOAT_EQ(player.Money(), before);

    garage.Tap(garage.ScreenOfCorner({20, 15}));  // the tower: bought
    EXPECT_FALSE(creator.IsVisible());
    EXPECT_EQ(points.Cnt(), 0);
    ASSERT_EQ(garage.Springs().Cnt(), 5);
    // From (21, 18) to (20, 15) is 1 across and 3 down, so √10 ≈ 3.162 units. The new spring comes
    // last in the list, at index 4.
    const float price = std::sqrt(10.f) * garage.Springs().At(4)->Origin().InitPrice;
    EXPECT_NEAR(player.Money(), before - price, 1e-3f);
    // No save is called here: buying stores the design by itself. The ends are written in the
    // order tapped, the boom first, and Spring3 is stored as 12.
    nlohmann::json expected = DefaultSprings();
    expected.push_back({{"SpringType", 12},
                        {"Corners", {{{"x", 21}, {"y", 18}}, {{"x", 20}, {"y", 15}}}},
                        {"ConnectDadItems", {{{"Value", kBoomId}}, {{"Value", kTowerId}}}}});
    EXPECT_EQ(StoredSprings(), expected);

    // The corners the new spring holds offer no point any more; a tap on empty space only hides.
    garage.Tap(garage.ButtonCentre(Spring::SpringType::Spring3));
    ASSERT_TRUE(creator.IsVisible());
    // The new spring took one corner of the boom and one of the tower, so 18 points are left of
    // the 20.
    EXPECT_EQ(points.Cnt(), 8 + 4 + 8 - 2);
    // A start is chosen first, so the tap on empty space has to give up a half-made spring too.
    garage.Tap(garage.ScreenOfCorner({19, 15}));
    garage.Tap(garage.ScreenOf({30, 30}));
    EXPECT_FALSE(creator.IsVisible());
    EXPECT_EQ(garage.Springs().Cnt(), 5);

    // Too little money: nothing charged, nothing built, the creator hides. Exactly enough: bought, money 0.
    player.SubMoney(player.Money());
    // The price is √10 × 3 ≈ 9.487, so the player is 0.01 short.
    player.AddMoney(std::sqrt(10.f) * 3 - 0.01f);  // Spring1 is 3 a unit; (18, 18) to (19, 15) is √10 long
    const float poor = player.Money();
    garage.Tap(garage.ButtonCentre(Spring::SpringType::Spring1));
    garage.Tap(garage.ScreenOfCorner({18, 18}));
    garage.Tap(garage.ScreenOfCorner({19, 15}));
    EXPECT_FALSE(creator.IsVisible());
    EXPECT_EQ(garage.Springs().Cnt(), 5);
    EXPECT_FLOAT_EQ(player.Money(), poor);
    // Adds the missing 0.01. The corners of the failed attempt were not taken, so the same two
    // taps now go through.
    player.AddMoney(0.01f);
    garage.Tap(garage.ButtonCentre(Spring::SpringType::Spring1));
    garage.Tap(garage.ScreenOfCorner({18, 18}));
    garage.Tap(garage.ScreenOfCorner({19, 15}));
    EXPECT_EQ(garage.Springs().Cnt(), 6);
    EXPECT_NEAR(player.Money(), 0, 1e-3f);
}

// The start is on the boom, which stays. Removing the tower, which only offers points, must still
// end the choice.
TEST_F(SpringGarageTest, APartGoingWhileThePointsShowHidesThemAndChargesNothing) {
    SpringGarage garage;
    auto& player = garage.Get<Player::PlayerModel>();
    player.AddMoney(500);
    auto& creator = garage.Get<Spring::SpringCreatorController>();
    auto& points = garage.Get<Spring::SpringInteractionPointsRepository>();
    garage.Tap(garage.ButtonCentre(Spring::SpringType::Spring1));
    garage.Tap(garage.ScreenOfCorner({21, 18}));  // the boom: the start
    ASSERT_TRUE(creator.HasStartPoint());
    // All four springs hold the tower, so all of them go with it. The sum is taken before the
    // removal, while they still exist.
    float refunds = garage.Part(kTowerId)->FullPrice();
    for (const auto& spring : garage.Springs().All()) refunds += spring->GetPrice();
    const float before = player.Money();
    garage.Get<Dad::DadItemEditModel>().Remove(*garage.Part(kTowerId));
    EXPECT_FALSE(creator.IsVisible());
    EXPECT_EQ(points.Cnt(), 0);
    // A tap where a tower point stood buys nothing; only the tower and its springs came back.
    garage.Tap(garage.ScreenOfCorner({20, 15}));
    EXPECT_EQ(garage.Springs().Cnt(), 0);
    EXPECT_NEAR(player.Money(), before + refunds, 1e-3f);
    // And the garage still takes taps on its parts: the sketch ended with the creator.
    EXPECT_FALSE(creator.IsDrag());
}

// Checks the two ways a spring leaves the garage with a refund: by its own popup, and along with a
// part it is tied to.
TEST_F(SpringGarageTest, ThePopupRemovesASpringAndRemovingTheTowerTakesItsSpringsAlongBothRefunded) {
    SpringGarage garage;
    auto& player = garage.Get<Player::PlayerModel>();
    Spring::SpringSketchController* first = garage.Springs().At(0);
    // Read now, because the spring no longer exists once the popup has removed it.
    const float firstPrice = first->GetPrice();
    auto* ui = first->View()->Owner().GetComponent<Spring::SpringSketchSettingsUi>();
    ASSERT_NE(ui, nullptr);
    garage.Tap(garage.ScreenOf(first->View()->Middle()));
    ASSERT_TRUE(ui->IsVisible());
    EXPECT_TRUE(first->View()->IsHighlighted());
    garage.Frames(1);
    const float before = player.Money();
    // The button has a place on screen only after the popup has been shown, so the tap on the
    // spring must come first.
    garage.Tap(ui->RemoveButton().LastRect().Center());
    ASSERT_EQ(garage.Springs().Cnt(), 3);
    EXPECT_NEAR(player.Money(), before + firstPrice, 1e-3f);
    nlohmann::json expected = DefaultSprings();
    // The other springs keep their order in the store, so the expected list is the default one
    // without its first entry.
    expected.erase(0);
    EXPECT_EQ(StoredSprings(), expected);

    // Every remaining spring holds the tower.
    float springs = 0;
    for (const auto& s : garage.Springs().All()) springs += s->GetPrice();
    Dad::DadItemController* tower = garage.Part(kTowerId);
    const float partPrice = tower->FullPrice();
    const float beforeTower = player.Money();
    garage.Get<Dad::DadItemEditModel>().Remove(*tower);
    garage.Frames(2);
    EXPECT_EQ(garage.Springs().Cnt(), 0);
    EXPECT_NEAR(player.Money(), beforeTower + partPrice + springs, 1e-3f);
    EXPECT_TRUE(StoredSprings().empty());
}

TEST_F(SpringGarageTest, TheStatisticsDialogDescribesTheChosenSpringKindUntilTheSketchStarts) {
    // The statistics dialog comes with the garage's UI installers, which the other tests leave
    // out.
    SpringGarage garage(true);
    auto& stats = garage.Get<Rope::RopeSpringStatsDlgController>();
    Rope::RopeSpringStatsDlg* dlg = stats.Dlg();
    ASSERT_NE(dlg, nullptr);
    garage.Tap(garage.ButtonCentre(Spring::SpringType::Spring2));
    EXPECT_TRUE(dlg->IsOpened());
    EXPECT_TRUE(dlg->IsDescribing(Rope::FillFor::Spring, int(Spring::SpringType::Spring2)));
    EXPECT_EQ(dlg->StatsSet().Items().size(), 4u);
    // The rows: the kind's name, its strength against the strongest, its frequency with one decimal against the
    // stiffest, and its price per metre.
    const auto& catalogue = garage.Get<Spring::SpringsStaticRepository>();
    const Spring::SpringTemplate& kind = *catalogue.Get(Spring::SpringType::Spring2);
    const auto rows = Spring::SpringStatsRows(catalogue).RowsFor(int(Spring::SpringType::Spring2));
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].Text, App::Translation::__("SpringsLocalizationTable", "Spring2"));
    EXPECT_EQ(rows[1].Look, Rope::StatRowLook::IntSlider);
    // The integer slider shows the strength with its fraction cut off, not rounded.
    EXPECT_FLOAT_EQ(rows[1].Value, std::trunc(kind.Strength));
    // Spring6 is the strongest kind, as each kind in the catalogue is stronger than the one before
    // it.
    EXPECT_FLOAT_EQ(rows[1].MaxValue, catalogue.Get(Spring::SpringType::Spring6)->Strength);
    EXPECT_EQ(rows[2].Look, Rope::StatRowLook::DecimalSlider);
    EXPECT_EQ(rows[2].Label, App::Translation::__("Frequency") + ":");
    EXPECT_FLOAT_EQ(rows[2].Value, kind.Frequency);
    EXPECT_FLOAT_EQ(rows[2].MaxValue, catalogue.MaxFrequency());
    EXPECT_EQ(rows[3].Text, Config::ConfigModel::Money::FormatMoney0(kind.InitPrice));
    // 99 is no spring kind; the answer is an empty list.
    EXPECT_TRUE(Spring::SpringStatsRows(catalogue).RowsFor(99).empty());
    garage.Tap(garage.ScreenOfCorner({21, 18}));  // the sketch starts: the dialog goes
    EXPECT_FALSE(dlg->IsOpened());
}

TEST_F(SpringGarageTest, APartPutDownAwayFromItsSpringsCornersOrShrunkOffThemLetsThoseSpringsGoRefunded) {
    SpringGarage garage;
    auto& player = garage.Get<Player::PlayerModel>();
    Dad::DadItemController* boom = garage.Part(kBoomId);
    // Moved three cells up and put down: its two springs' corners are off it now.
    const float twoSprings = garage.Springs().At(0)->GetPrice() + garage.Springs().At(1)->GetPrice();
    float before = player.Money();
    // Sets the place directly; OnEndDrag then does what letting go of a dragged part does.
    boom->PosModel().SetCellPos({17, 20});
    garage.Get<Dad::DadModel>().OnEndDrag(*boom);
    EXPECT_EQ(garage.Springs().Cnt(), 2);
    EXPECT_NEAR(player.Money(), before + twoSprings, 1e-3f);
    // The base shrunk from 5 to 4 cells: the spring at its right end, corner (22, 13), goes; the other stays.
    Dad::DadItemController* base = garage.Part(kBaseId);
    // With the boom's two springs gone, the base's two are at 0 and 1, and 1 is the one on the
    // right.
    const float right = garage.Springs().At(1)->GetPrice();
    before = player.Money();
    // Starting at x = 17, four cells reach only to the corner x = 21, so (22, 13) is off the base
    // and (17, 13) is still on it.
    base->SizeModel().SetSize({4, 1});
    EXPECT_EQ(garage.Springs().Cnt(), 1);
    EXPECT_NEAR(player.Money(), before + right, 1e-3f);
    EXPECT_EQ(garage.Springs().At(0)->Settings().From.Corner, (Vec2Int{17, 13}));
}

TEST_F(SpringGarageTest, ClearingTheGarageRefundsTheSpringsWithTheParts) {
    SpringGarage garage;
    auto& clear = garage.Get<Storage::StorageManufactureClearModel>();
    // Taken before clearing, because afterwards there is nothing left to add up.
    const float before = clear.RefundSum();
    float springs = 0, parts = 0;
    for (const auto& s : garage.Springs().All()) springs += s->GetPrice();
    garage.Get<Dad::DadItemsRepository>().Go([&](const Dad::DadItemController& p) { parts += p.FullPrice(); });
    const float rope = garage.Get<Rope::RopeRepository>().At(0)->GetPrice();
    // Makes sure the springs really add to the sum; with a price of 0 the next check would pass
    // even if they were left out.
    EXPECT_GT(springs, 0);
    EXPECT_NEAR(before, parts + rope + springs, 1e-3f);
    auto& player = garage.Get<Player::PlayerModel>();
    const float money = player.Money();
    ASSERT_TRUE(clear.ClearAndRefund());
    EXPECT_EQ(garage.Springs().Cnt(), 0);
    EXPECT_NEAR(player.Money(), money + before, 1e-3f);
}

}  // namespace
