// Ropes in the garage as the game composes it: the stored ropes built as real ropes, written back exactly as
// read, bad ones dropped with the rest kept, and a rope dying with its part and refunding its price.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/log.hpp"
#include "engine/physics/hinge_joint.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/prefs/prefs.hpp"
#include "game/action_camera/camera_installer.hpp"
#include "game/dad/dad_item_controller.hpp"
#include "game/dad/dad_item_edit_model.hpp"
#include "game/dad/dad_items_repository.hpp"
#include "game/grid/grid_model.hpp"
#include "game/manufacture/manufacture_scene_installer.hpp"
#include "game/player/player_model.hpp"
#include "game/rope/rope_repository.hpp"
#include "game/rope/rope_view.hpp"
#include "game/rope/ropes_manufacture_controller.hpp"
#include "game/rope/ropes_manufacture_installer.hpp"
#include "game/storage/i_storage_manufactore_save_model.hpp"
#include "game/storage/storage_installer.hpp"
#include "game/storage/storage_manufacture_clear_model.hpp"
#include "game/storage/storage_manufacture_installer.hpp"
#include "game/storage/storage_save_load_model.hpp"
#include "rope_garage_fixture.hpp"

namespace {

using namespace RopeTest;

TEST_F(RopeGarageTest, TheDefaultDesignsRopeHangsOverItsWheelsWithItsHookAndIsStoredBackUnchanged) {
    RopeGarage garage;
    auto& ropes = garage.Get<Rope::RopeRepository>();
    // An ASSERT, not an EXPECT, because At(0) is dereferenced on the next line.
    ASSERT_EQ(ropes.Cnt(), 1);
    Rope::RopeController& rope = *ropes.At(0);
    EXPECT_EQ(rope.Settings().RopeType, Rope::RopeType::RopeStarter);
    Rope::RopeView* view = rope.View();
    ASSERT_NE(view, nullptr);
    ASSERT_GE(view->Bones().size(), 20u);
    ASSERT_NE(view->Hook(), nullptr);
    // Bone 0 hangs from the engine's catch body.
    auto* hinge = view->Bones()[0]->Owner().GetComponent<engine::HingeJoint>();
    ASSERT_NE(hinge, nullptr);
    auto& controller = garage.Get<Rope::RopesManufactureController>();
    EXPECT_EQ(hinge->ConnectedBody(), controller.CatchBodyOf(*garage.Part(kEngineId)));
    // Two seconds at 60 frames a second, for the rope to fall from its built shape and settle
    // before it is measured.
    garage.Frames(120);
    const auto& grid = garage.Get<Grid::GridModel>();
    // Heights and sides are taken from the grid's cell edges rather than written as world numbers,
    // so the checks follow the grid if its origin or cell size changes.
    const engine::Vec3 topWheel = grid.GetCellWorldEdgeCenter({19, 19}, Grid::ContactSideType::Top);
    const engine::Vec3 rightWheel = grid.GetCellWorldEdgeCenter({23, 17}, Grid::ContactSideType::Right);
    // Settled over the wheels: the top wheel (cell 19, 19) still carries the rope above the boom, the hook
    // hangs below the right-hand wheel and nothing flew off.
    float highest = -1e9f;
    // The start value lies far below any bone, so the first bone always replaces it.
    for (auto* b : view->Bones()) highest = std::max(highest, b->Body().Position().y);
    const engine::Vec2 hook = view->Hook()->Body().Position();
    EXPECT_GT(highest, topWheel.y - 0.3f) << highest;
    EXPECT_LT(hook.y, rightWheel.y - 1) << hook.y;
    EXPECT_NEAR(hook.x, rightWheel.x, 1.f) << hook.x;
    // Stretch is checked after settling: a rope that reached the right places only by pulling its
    // links apart would still fail here.
    EXPECT_LT(view->Stretch(), 0.03f);

    // Saved after the physics has moved the bones, so the comparison also proves that simulated
    // positions do not reach the stored design, only the points the rope was built from.
    ASSERT_TRUE(garage.Get<Storage::IStorageManufactoreSaveModel>().SaveFromStage());
    EXPECT_EQ(Stored(), StorageSaveLoadModel::DefaultDesignText());
}

TEST_F(RopeGarageTest, TheDefaultDesignsRopeComesToRestSoTheIdleGarageIsAStillPicture) {
    RopeGarage garage;
    auto& ropes = garage.Get<Rope::RopeRepository>();
    ASSERT_EQ(ropes.Cnt(), 1);
    Rope::RopeView* view = ropes.At(0)->View();
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->Hook(), nullptr);
    garage.Frames(60 * 12);  // twelve seconds of an untouched garage
    // A single bone still awake fails the test, and its name is printed to show where along the
    // rope the movement remains.
    for (auto* b : view->Bones()) EXPECT_FALSE(b->Body().IsAwake()) << b->Owner().Name();
    EXPECT_FALSE(view->Hook()->Body().IsAwake());
}

TEST_F(RopeGarageTest, ABadStoredRopeIsDroppedWithAWarningAndTheRestOfTheDesignKept) {
    // The default design's own rope is the template: every case below starts from a valid rope and
    // spoils one thing, so the warning can be tied to that edit.
    const nlohmann::json good = nlohmann::json::parse(StorageSaveLoadModel::DefaultDesignText())["Ropes"][0];
    struct Case {
        const char* what;
        std::function<void(nlohmann::json&)> edit;
        const char* warning;
    };
    const Case cases[] = {
        {"no points",
         [](auto& r) {
             // All three lists are emptied together, so their lengths still agree and the rope
             // fails for having too few points, not for mismatched sides.
             r["CellPoints"] = nlohmann::json::array();
             r["ContactSideTypes"] = nlohmann::json::array();
             r["PointItems"] = nlohmann::json::array();
         },
         "fewer than an engine"},
        {"thousands of points",
         [](auto& r) {
             nlohmann::json cells = nlohmann::json::array(), sides = nlohmann::json::array(),
                            ids = nlohmann::json::array();
             // The three lists grow in step to 3000 entries, again so that the count is the only
             // thing wrong. The cell is on the grid, which keeps the off-grid warning out of it.
             for (int i = 0; i < 3000; ++i) {
                 cells.push_back({{"x", 17}, {"y", 14}});
                 sides.push_back(r["ContactSideTypes"][0]);
                 ids.push_back(i + 1 < 3000 ? kEngineId : "");
             }
             r["CellPoints"] = cells;
             r["ContactSideTypes"] = sides;
             r["PointItems"] = ids;
         },
         "more than 64"},
        {"a point off the grid",
         [](auto& r) {
             r["CellPoints"][6] = {{"x", 500}, {"y", 14}};
         },
         "off the grid"},
        {"starts on a wheel",
         [](auto& r) {
             // The attachment and the first point's part are changed together; they still agree
             // with each other, and the only objection left is the kind of part.
             r["AttachToId"] = {{"Value", kTopWheelId}};
             r["PointItems"][0] = kTopWheelId;
         },
         "not a lifting engine"},
        {"a part that does not exist", [](auto& r) { r["PointItems"][3] = "00000000-0000-0000-0000-000000000001"; },
         "no part has the Id"},
        {"sides that do not match", [](auto& r) { r["ContactSideTypes"].erase(2); }, "sides"},
        {"an unknown kind", [](auto& r) { r["RopeType"] = 99; }, "kind 99"},
    };
    for (const Case& c : cases) {
        nlohmann::json design = nlohmann::json::parse(StorageSaveLoadModel::DefaultDesignText());
        nlohmann::json bad = good;
        c.edit(bad);
        // Appended after the good rope at index 0, so the bad one is index 1, which is the number
        // in the expected "rope 1 is dropped".
        design["Ropes"].push_back(bad);
        ASSERT_TRUE(prefs->SetString(StorageSaveLoadModel::SAVE_KEY, design.dump()));
        // Started before the garage is built, because the ropes are read and the warnings logged
        // inside its constructor.
        engine::Log::StartCapture();
        {
            // The inner scope destroys the garage before the capture stops and before the next
            // case replaces the stored design.
            RopeGarage garage;
            EXPECT_EQ(garage.Get<Dad::DadItemsRepository>().Cnt(), 7) << c.what;
            ASSERT_EQ(garage.Get<Rope::RopeRepository>().Cnt(), 1) << c.what;
            const auto& lines = engine::Log::Captured();
            EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                                    [&](const engine::LogLine& l) {
                                        // Both texts must be in the same line, and that line must
                                        // be above Info level; a warning about something else does
                                        // not count.
                                        return l.Level != engine::LogLevel::Info &&
                                               l.Text.find("rope 1 is dropped") != std::string::npos &&
                                               l.Text.find(c.warning) != std::string::npos;
                                    }))
                << c.what << ": " << [&] {
                       // Runs only when the expectation fails. Searching for "ope" finds both
                       // "Rope" and "rope" without caring about case.
                       std::string all;
                       for (const auto& l : lines)
                           if (l.Text.find("ope") != std::string::npos) all += l.Text + "\n";
                       return all;
                   }();
            // Saving must give back the default text exactly: the bad rope is gone from the store
            // and the good one is not altered by its neighbour.
            ASSERT_TRUE(garage.Get<Storage::IStorageManufactoreSaveModel>().SaveFromStage());
            EXPECT_EQ(Stored(), StorageSaveLoadModel::DefaultDesignText()) << c.what;
        }
        engine::Log::StopCapture();
    }
}

TEST_F(RopeGarageTest, ARopeDiesWithItsEngineOrAWheelItRunsOverAndRefundsItsPrice) {
    for (const char* id : {kEngineId, kTopWheelId}) {
        // The previous round left a design without its engine in the store; deleting the key makes
        // this garage start from the default design again.
        prefs->DeleteKey(StorageSaveLoadModel::SAVE_KEY);
        RopeGarage garage;
        auto& ropes = garage.Get<Rope::RopeRepository>();
        ASSERT_EQ(ropes.Cnt(), 1);
        // Prices are read before the removal, since the rope and the part cannot be asked for them
        // afterwards.
        const float ropePrice = ropes.At(0)->GetPrice();
        EXPECT_GT(ropePrice, 0);
        auto& player = garage.Get<Player::PlayerModel>();
        const float before = player.Money();
        Dad::DadItemController* part = garage.Part(id);
        const float partPrice = part->FullPrice();
        garage.Get<Dad::DadItemEditModel>().Remove(*part);
        // Frames for the removal to reach the rope and the store before both are checked.
        garage.Frames(2);
        EXPECT_EQ(ropes.Cnt(), 0) << id;
        // The player gets both prices from one removal: with 100 in hand, a part at 30 and a rope
        // at 5, the balance must end at 135.
        EXPECT_NEAR(player.Money(), before + partPrice + ropePrice, 1e-3f) << id;
        // No save is called here, so this also checks that removing a part writes the design by
        // itself.
        const nlohmann::json stored = nlohmann::json::parse(Stored());
        // A design without ropes may be stored with an empty list or without the key; both are
        // accepted.
        EXPECT_TRUE(!stored.contains("Ropes") || stored["Ropes"].empty()) << id;
        EXPECT_TRUE(garage.Get<Rope::RopeRepository>().All().empty());
    }
}

}  // namespace

namespace {

using namespace RopeTest;

TEST_F(RopeGarageTest, ClearingTheGarageRefundsTheRopesWithTheParts) {
    RopeGarage garage;
    auto& clear = garage.Get<Storage::StorageManufactureClearModel>();
    auto& player = garage.Get<Player::PlayerModel>();
    const float ropePrice = garage.Get<Rope::RopeRepository>().At(0)->GetPrice();
    // Summed from the parts themselves, independently of the clear model, so RefundSum() is
    // checked against a second calculation.
    float parts = 0;
    garage.Get<Dad::DadItemsRepository>().Go([&](const Dad::DadItemController& p) { parts += p.FullPrice(); });
    // The announced sum is checked before clearing and the money paid after it, so the two cannot
    // drift apart unnoticed.
    EXPECT_NEAR(clear.RefundSum(), parts + ropePrice, 1e-3f);
    const float before = player.Money();
    ASSERT_TRUE(clear.ClearAndRefund());
    // No frame is run in between: the ropes must be out of the repository by the time
    // ClearAndRefund() returns.
    EXPECT_EQ(garage.Get<Rope::RopeRepository>().Cnt(), 0);
    EXPECT_NEAR(player.Money(), before + parts + ropePrice, 1e-3f);
}

}  // namespace
