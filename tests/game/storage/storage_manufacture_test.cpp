// The garage and its store: rebuilding from the stored design, storing after every change the player makes,
// clearing, and what a damaged stored design turns into without the player losing the stored text.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/ui/ui_button.hpp"
#include "game/action_camera/i_camera_model.hpp"
#include "game/storage/storage_clear_btn.hpp"
#include "game/storage/storage_load_btn.hpp"
#include "game/storage/storage_save_btn.hpp"
#include "storage_fixture.hpp"

namespace {

using Dad::CranePartType;
using engine::Vec2Int;
using Storage::DadSaveData;
using Storage::DadSaveDataJson;
using Storage::StorageManufactoreSaveModel;
using Storage::StorageSaveLoadModel;
using StorageTest::Garage;
using StorageTest::StoreScope;
namespace Ids = StorageTest::Ids;

class StorageManufactureTest : public ::testing::Test {
protected:
    // Rebuilds the garage from the store as the garage's start does.
    void LoadGarage() { ASSERT_TRUE(g.Load.LoadIntoStage({})); }

    // Returns the first item with that Id, or null if there is none. The pointer goes into `data`,
    // so it must not outlive it.
    const Dad::DadItem* StoredItem(const DadSaveData& data, const char* id) {
        for (const auto& item : data.Items)
            if (item.Id.Value == id) return &item;
        return nullptr;
    }

    Garage g;
};

TEST_F(StorageManufactureTest, ANewPlayerGetsTheDefaultDesignAndStoringItBackChangesNoByte) {
    LoadGarage();
    EXPECT_FALSE(g.Scope.HasStored());  // loading alone never writes
    ASSERT_EQ(g.Items.Cnt(), 7);
    struct Expected {
        const char* id;
        CranePartType type;
        Vec2Int cell, size;
        int angle;
    };
    const std::vector<Expected> expected{
        {Ids::A, CranePartType::BaseWheelsStarter, {17, 12}, {5, 1}, 0},
        {Ids::B, CranePartType::Tower, {19, 13}, {1, 6}, 0},
        {Ids::C, CranePartType::Boom, {17, 17}, {6, 1}, 0},
        {Ids::D, CranePartType::RotatingWheel, {16, 17}, {1, 1}, 720},
        {Ids::E, CranePartType::RotatingWheel, {23, 17}, {1, 1}, 180},
        {Ids::F, CranePartType::LightLiftingEngine, {17, 14}, {2, 1}, 0},
        {Ids::G, CranePartType::RotatingWheel, {19, 19}, {1, 1}, 270},
    };
    // Compared by index, because the order of the live parts has to match the stored order for the
    // design to be written back byte for byte.
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].id);
        const Dad::DadItemController& part = *g.Items.Items()[i];
        EXPECT_EQ(part.IdModel().Id().Value, expected[i].id);
        EXPECT_EQ(part.Type(), expected[i].type);
        EXPECT_EQ(part.PosModel().CellPos(), expected[i].cell);
        EXPECT_EQ(part.SizeModel().Size(), expected[i].size);
        // Angles are kept as stored and not reduced to one turn: the left wheel comes back with
        // 720, not 0.
        EXPECT_EQ(part.AngleModel().Angle(), expected[i].angle);
    }
    // The boom crosses the tower: both stand in the shared cell.
    std::vector<const Dad::DadItemController*> shared;
    // The tower fills x 19, y 13 to 18, and the boom fills x 17 to 22, y 17, so (19, 17) is the
    // one cell they have in common.
    g.Cells.Get({19, 17})->StorageModel().Go([&](Dad::DadItemController& p) { shared.push_back(&p); });
    EXPECT_EQ(shared.size(), 2u);
    EXPECT_EQ(g.Links.Springs().size(), 4u);
    EXPECT_EQ(g.Links.Ropes().size(), 1u);

    EXPECT_TRUE(g.Save.SaveFromStage());
    EXPECT_EQ(g.Scope.Stored(), StorageSaveLoadModel::DefaultDesignText());
    EXPECT_TRUE(StoreScope::Warnings().empty());
}

TEST_F(StorageManufactureTest, EveryChangeThePlayerMakesIsStoredAtOnceAndKeepsTheSpringsAndTheRope) {
    LoadGarage();
    const DadSaveData defaults = StorageSaveLoadModel::DefaultDesign();
    // Writes a design with no parts but the default links, then cuts the text at "Springs". What
    // remains does not depend on the parts, so it can be searched for in the stored text after
    // each step, whatever the parts have become.
    const std::string linksText = DadSaveDataJson::ToText({{}, defaults.Springs, defaults.Ropes});
    const std::string springsAndRope = linksText.substr(linksText.find("\"Springs\""));
    int saves = 0;
    auto onSave = g.Save.OnSave.Subscribe([&] { ++saves; });
    // wantSaves is the running total since the subscription, not the number for one step. A step
    // that stored twice, or not at all, would therefore show here even if the text came out right.
    const auto expectStored = [&](const char* step, int wantSaves) {
        SCOPED_TRACE(step);
        EXPECT_EQ(saves, wantSaves);
        const std::string stored = g.Scope.Stored();
        EXPECT_NE(stored.find(springsAndRope), std::string::npos) << stored;
        return g.StoredDesign();
    };

    Dad::DadItemController* wheel = g.DropNew(CranePartType::RotatingWheel, {2, 2});
    ASSERT_TRUE(wheel && !wheel->IsDead());
    const std::string wheelId = *wheel->IdModel().Id().Value;
    DadSaveData stored = expectStored("drop", 1);
    ASSERT_EQ(stored.Items.size(), 8u);
    // A new part goes to the end of the stored list, which is why the steps on the wheel read
    // back().
    EXPECT_EQ(stored.Items.back().CellPos, Vec2Int(2, 2));
    EXPECT_EQ(stored.Items.back().Id.Value, wheelId);

    g.Move(*wheel, {4, 3});
    stored = expectStored("move", 2);
    EXPECT_EQ(stored.Items.back().CellPos, Vec2Int(4, 3));

    Dad::DadItemController& base = *g.Part(Ids::A);
    ASSERT_TRUE(g.Edit.Plus(base));
    // The pointer leads into the temporary design that expectStored returns. That lives until the
    // end of this statement, so the result must be used here and not kept in a variable.
    EXPECT_EQ(StoredItem(expectStored("stretch", 3), Ids::A)->Size, Vec2Int(6, 1));
    ASSERT_TRUE(g.Edit.Minus(base));
    EXPECT_EQ(StoredItem(expectStored("shrink", 4), Ids::A)->Size, Vec2Int(5, 1));

    // Turning and mirroring reach the store with the next change.
    g.Part(Ids::D)->RotateModel()->Rotate();
    // Neither call raises OnSave, so the count stays at 4 and the store still says 720 and not
    // mirrored. Removing the wheel then makes the fifth save, which carries both changes along:
    // 720 + 90 = 810.
    g.Part(Ids::F)->MirrorModel().Mirror();
    stored = expectStored("rotate and mirror", 4);
    EXPECT_EQ(StoredItem(stored, Ids::D)->Angle, 720);
    EXPECT_FALSE(StoredItem(stored, Ids::F)->IsMirrored);

    g.Edit.Remove(*wheel);
    stored = expectStored("remove", 5);
    EXPECT_EQ(stored.Items.size(), 7u);
    EXPECT_EQ(StoredItem(stored, Ids::D)->Angle, 810);
    EXPECT_TRUE(StoredItem(stored, Ids::F)->IsMirrored);

    // Leaving and coming back rebuilds exactly what was stored.
    const std::string before = g.Scope.Stored();
    // A load clears the garage before it builds, so `base` and `wheel` now refer to dead parts.
    // Parts needed after a load have to be looked up again by Id.
    LoadGarage();
    EXPECT_TRUE(g.Save.SaveFromStage());
    EXPECT_EQ(g.Scope.Stored(), before);
}

TEST_F(StorageManufactureTest, APartTakenBackAtTheDropLeavesTheStoreAlone) {
    LoadGarage();
    // Loading does not write, so without this save there would be no stored text to compare with.
    ASSERT_TRUE(g.Save.SaveFromStage());
    const std::string before = g.Scope.Stored();
    // On the base's cells.
    EXPECT_TRUE(g.DropNew(CranePartType::RotatingWheel, {18, 12})->IsDead());
    // More than the player has.
    g.SetMoney(1);
    // The cells around (2, 2) are free, which leaves the purse as the reason for the refusal. The
    // drag itself still starts without the money; the part is lost by the end of the drop.
    EXPECT_TRUE(g.DropNew(CranePartType::BaseWheelsHeavy, {2, 2})->IsDead());
    EXPECT_EQ(g.Scope.Stored(), before);
}

TEST_F(StorageManufactureTest, RemovingTheLastPartKeepsTheStoredDesignAndTellsThePlayer) {
    // A stored design may leave out the springs, the ropes and many fields of an item; it still
    // loads.
    g.Scope.Store(R"({"Items":[{"CranePartType":70,"CellPos":{"x":3,"y":3},"Size":{"x":1,"y":1},)"
                  R"("Id":{"Value":"45ec4f53-b18f-498b-bfec-d1cb681c78ea"}}]})");
    LoadGarage();
    ASSERT_EQ(g.Items.Cnt(), 1);
    const std::string before = g.Scope.Stored();
    g.Edit.Remove(*g.Items.Items()[0]);
    // An empty garage is not stored, so the removed wheel is still in the store and would be back
    // at the next load.
    EXPECT_EQ(g.Scope.Stored(), before);
    EXPECT_EQ(g.Messages, std::vector<std::string>{StorageManufactoreSaveModel::NO_ITEMS_TEXT});
}

TEST_F(StorageManufactureTest, ClearingEmptiesTheGarageButNotTheStoreNorThePurse) {
    LoadGarage();
    ASSERT_TRUE(g.Save.SaveFromStage());
    const std::string before = g.Scope.Stored();
    const float money = g.PlayerRecord.Money();
    // A copy of the list, since clearing empties the repository. The dead parts can still be asked
    // for IsDead afterwards.
    std::vector<Dad::DadItemController*> parts = g.Items.Items();
    // Something that stores the design whenever a part dies, as ropes and springs do.
    std::vector<bool> savedDuringClear;
    auto onDie = g.Observer.OnDie.Subscribe(
        [&](Dad::DadItemController&) { savedDuringClear.push_back(g.Save.SaveFromStage()); });
    int clears = 0;
    auto onClear = g.Clear.OnClear.Subscribe([&] { ++clears; });

    g.Clear.ClearStage();
    EXPECT_EQ(clears, 1);
    EXPECT_EQ(g.Items.Cnt(), 0);
    for (auto* part : parts) EXPECT_TRUE(part->IsDead());
    EXPECT_TRUE(g.Cells.Get({19, 17})->StorageModel().Cnt() == 0);
    EXPECT_TRUE(g.Links.Springs().empty());
    EXPECT_TRUE(g.Links.Ropes().empty());
    // Seven parts die and seven attempts to save are refused. A save let through here would
    // replace the stored design with a half-emptied one. The refusal is also silent, unlike a save
    // of an empty garage, so the player gets no message.
    EXPECT_EQ(savedDuringClear, std::vector<bool>(7, false));
    EXPECT_TRUE(g.Messages.empty());
    EXPECT_EQ(g.Scope.Stored(), before);
    EXPECT_FLOAT_EQ(g.PlayerRecord.Money(), money);
}

TEST_F(StorageManufactureTest, RemovingAPartDropsTheSpringsAndRopesThatNeedItFromTheNextSave) {
    LoadGarage();
    std::vector<int> droppedRopes, droppedSprings;
    auto onRope =
        g.Links.OnRopeDropped.Subscribe([&](const Storage::DadRope& r) { droppedRopes.push_back(r.RopeType); });
    auto onSpring =
        g.Links.OnSpringDropped.Subscribe([&](const Storage::DadSpring& s) { droppedSprings.push_back(s.SpringType); });
    // Moving a wheel the rope passes over keeps the rope.
    g.Move(*g.Part(Ids::E), {25, 17});
    EXPECT_EQ(g.StoredDesign().Ropes.size(), 1u);
    // Remove stores the design itself, and the rope is already missing from that text, so links
    // are dropped before the save and not after it.
    g.Edit.Remove(*g.Part(Ids::F));  // the engine the rope starts from
    DadSaveData stored = g.StoredDesign();
    EXPECT_TRUE(stored.Ropes.empty());
    EXPECT_EQ(droppedRopes, std::vector<int>{16});
    EXPECT_EQ(stored.Springs.size(), 4u);
    g.Edit.Remove(*g.Part(Ids::C));  // the boom: two springs join it to the tower
    stored = g.StoredDesign();
    EXPECT_EQ(stored.Springs.size(), 2u);
    EXPECT_EQ(stored.Springs[0].SpringType, 11);
    // The event is raised once for each dropped spring, not once for the removed part. Removing
    // the engine added nothing here, because no spring was tied to it.
    EXPECT_EQ(droppedSprings, (std::vector<int>{10, 10}));
    EXPECT_EQ(g.Links.Springs().size(), 2u);
    EXPECT_TRUE(g.Links.Ropes().empty());
}

TEST_F(StorageManufactureTest, ADamagedDesignLoadsWhatCanBePlacedAndTheStoredTextWaitsForThePlayer) {
    DadSaveData data = StorageSaveLoadModel::DefaultDesign();
    // A wheel inside the tower, a kind that does not exist, and a spring to the wheel.
    Dad::DadItem inside = data.Items[3];
    // The tower covers x 19, y 13 to 18, so this cell is taken. The copy gets its own Id below so
    // that it does not clash with the wheel it was copied from.
    inside.CellPos = {19, 15};
    inside.Id = Core::SGuid("0b7b3a58-64d2-4b1c-8f57-42c4c1b8c0aa");
    Dad::DadItem unknown = data.Items[0];
    unknown.CranePartType = CranePartType(15);
    unknown.CellPos = {2, 2};
    unknown.Id = Core::SGuid("1c8c4b69-75e3-4c2d-9068-53d5d2c9d1bb");
    // Placed right after the tower and before the boom, so a refused part in the middle must not
    // stop the parts that follow it.
    data.Items.insert(data.Items.begin() + 2, inside);
    data.Items.push_back(unknown);
    data.Springs.push_back({10, {{19, 15}, {20, 19}}, {inside.Id, Core::SGuid(Ids::B)}});
    const std::string damaged = DadSaveDataJson::ToText(data);
    g.Scope.Store(damaged);

    LoadGarage();
    EXPECT_EQ(g.Items.Cnt(), 7);
    // Five springs are stored and four are kept: the added one names the wheel that could not be
    // placed, so it has nothing to join.
    EXPECT_EQ(g.Links.Springs().size(), 4u);
    EXPECT_EQ(g.Links.Ropes().size(), 1u);
    EXPECT_EQ(StoreScope::Warnings().size(), 3u);
    EXPECT_EQ(g.Scope.Stored(), damaged);

    // The player's next change stores what the garage shows.
    g.Move(*g.Part(Ids::G), {19, 20});
    DadSaveData stored = g.StoredDesign();
    EXPECT_EQ(stored.Items.size(), 7u);
    EXPECT_EQ(stored.Springs.size(), 4u);
    EXPECT_EQ(stored.Ropes.size(), 1u);
}

TEST_F(StorageManufactureTest, AnUnreadableStoredTextGivesTheDefaultDesignAndStaysStored) {
    // The text breaks off inside an item. Here the whole design is given up for the default one,
    // whereas a readable text with bad entries loses just those entries.
    g.Scope.Store("{\"Items\":[{\"CranePartType\":11,");
    LoadGarage();
    EXPECT_EQ(g.Items.Cnt(), 7);
    EXPECT_EQ(g.Scope.Stored(), "{\"Items\":[{\"CranePartType\":11,");
    ASSERT_EQ(StoreScope::Warnings().size(), 1u);
    EXPECT_NE(StoreScope::Warnings()[0].find("default design"), std::string::npos);
}

TEST_F(StorageManufactureTest, StoredCatalogueFieldsNeverTakeEffectAndUnusedAbilitiesAreStoredAsNothing) {
    g.Scope.Store(R"({"Items":[{"CranePartType":11,"CellPos":{"x":2,"y":2},"Size":{"x":3,"y":1},"Angle":90,)"
                  R"("IsMirrored":true,"Id":{"Value":"a0a75892-3e79-4078-a5f4-38f24bff7ee2"},"ActionPrinciple":7,)"
                  R"("MinSize":5,"MaxSize":5,"WorkAxis":2,"Rules":0,"CranePartCategory":14,"Strength":1.0}]})");
    LoadGarage();
    ASSERT_EQ(g.Items.Cnt(), 1);
    Dad::DadItemController& base = *g.Items.Items()[0];
    EXPECT_EQ(base.SizeModel().MinSize(), 3);
    EXPECT_EQ(base.SizeModel().MaxSize(), 8);
    EXPECT_EQ(base.Category(), Dad::CranePartCategory::Base);
    // A part that cannot turn has no rotate model, so callers must check for null before turning a
    // part.
    EXPECT_EQ(base.RotateModel(), nullptr);
    // Something turned it all the same: a base cannot turn, so the store says 0.
    base.AngleModel().SetAngle(90);
    base.MirrorModel().SetMirrored(true);
    ASSERT_TRUE(g.Edit.Plus(base));
    // The size went from 3 to 4 although the stored limits were 5 and 5, since the catalogue's 3
    // to 8 apply. Catalogue fields are still written, but as zeros, and the missing springs and
    // ropes come out as empty lists.
    EXPECT_EQ(g.Scope.Stored(),
              R"({"Items":[{"CranePartType":11,"CellPos":{"x":2,"y":2},"Size":{"x":4,"y":1},"Angle":0,)"
              R"("IsMirrored":false,"Id":{"Value":"a0a75892-3e79-4078-a5f4-38f24bff7ee2"},"ActionPrinciple":0,)"
              R"("MinSize":0,"MaxSize":0,"WorkAxis":0,"Rules":0,"CranePartCategory":0,"Strength":0.0}],)"
              R"("Springs":[],"Ropes":[]})");
}

TEST_F(StorageManufactureTest, LoadingRaisesItsEventsInOrderAndLoadingAgainBuildsNoDoubles) {
    std::vector<std::string> events;
    auto onPlaced = g.Observer.OnPlaced.Subscribe(
        [&](Dad::DadItemController&) { events.push_back(g.Load.IsLoading() ? "placed while loading" : "placed"); });
    auto onClear = g.Clear.OnClear.Subscribe([&] { events.push_back("clear"); });
    auto onLoad =
        g.Load.OnLoad.Subscribe([&] { events.push_back(g.Load.IsLoading() ? "load while loading" : "load"); });
    LoadGarage();
    LoadGarage();
    // One load gives nine events: the clearing, which is raised even for an empty garage, seven
    // placements, and the load event. IsLoading is true during the placements and already false
    // when OnLoad is raised, so listeners to OnLoad may treat the garage as complete.
    std::vector<std::string> once{"clear"};
    once.insert(once.end(), 7, "placed while loading");
    once.push_back("load");
    std::vector<std::string> twice = once;
    twice.insert(twice.end(), once.begin(), once.end());
    EXPECT_EQ(events, twice);
    EXPECT_EQ(g.Items.Cnt(), 7);
    // Two parts and not four: the old tower and boom left their cells before the new ones came in.
    EXPECT_EQ(g.Cells.Get({19, 17})->StorageModel().Cnt(), 2);
    EXPECT_EQ(g.Links.Springs().size(), 4u);
}

TEST_F(StorageManufactureTest, TheStoreButtonsSaveClearAndLoadTheGarage) {
    engine::UiButton saveButton("Save"), clearButton("Clear"), loadButton("Load");
    Storage::StorageSaveBtn save(saveButton, g.Save);
    Storage::StorageClearBtn clear(clearButton, g.Clear);
    Storage::StorageLoadBtn load(loadButton, g.Load);
    loadButton.Press();
    EXPECT_EQ(g.Items.Cnt(), 7);
    saveButton.Press();
    EXPECT_EQ(g.Scope.Stored(), StorageSaveLoadModel::DefaultDesignText());
    clearButton.Press();
    EXPECT_EQ(g.Items.Cnt(), 0);
    EXPECT_EQ(g.Scope.Stored(), StorageSaveLoadModel::DefaultDesignText());
    loadButton.Press();
    EXPECT_EQ(g.Items.Cnt(), 7);
}

// Records where the garage put the camera.
class RecordingCamera : public ActionCamera::ICameraModel {
public:
    // There is no real camera to return a reference to, so a load that asked for one would end the
    // test program at once.
    engine::Camera2D& Camera() const override { std::abort(); }
    engine::Vec3 ScreenToWorldPoint(engine::Vec3 screen) const override { return screen; }
    void SetPosition(engine::Vec3 pos, bool) override { Position = pos; }
    engine::Vec3 RealPosition() const override { return Position; }
    engine::Vec3 WordlPosition() const override { return Position; }
    void SetZoom(float zoom, bool) override { ZoomValue = zoom; }
    float Zoom() const override { return ZoomValue; }
    float DefZoom() const override { return 8; }
    void SetDefZoom(float) override {}
    engine::Vec3 Position{};
    // Starts below the zoom the default design needs, so that zooming out can be seen.
    float ZoomValue = 3;
};

TEST_F(StorageManufactureTest, RepositioningCentresTheCameraOnTheDesignAndZoomsOutOnlyToFitIt) {
    RecordingCamera camera;
    // The fixture's own load model has no camera, so this one is built on the same garage with a
    // camera added.
    Storage::StorageManufactureLoadModel load(g.Store, g.Factory, StorageTest::Catalogue(), g.Clear,
                                              g.Observer, g.GridModel, g.Links, &camera);
    // The default design spans cells 16..23 by 12..19: 8 by 8 cells.
    ASSERT_TRUE(load.LoadIntoStage({.RepositionCamera = true}));
    const engine::Vec3 centre = g.GridModel.GetWorldBoxCenterPos({16, 12}, {8, 8});
    EXPECT_FLOAT_EQ(camera.Position.x, centre.x);
    EXPECT_FLOAT_EQ(camera.Position.y, centre.y);
    // Works out to 1 + 4 + 1 = 6, where the 8 is the design's span in cells. That is more than the
    // starting 3, so the zoom is raised.
    EXPECT_FLOAT_EQ(camera.ZoomValue, 1 + 1 * 8 * 0.5f + 1);
    camera.ZoomValue = 11;
    camera.Position = {};
    ASSERT_TRUE(load.LoadIntoStage({.RepositionCamera = true}));
    // 11 already shows more than the 6 needed, so the zoom is left as it is and not pulled back
    // in.
    EXPECT_FLOAT_EQ(camera.ZoomValue, 11);
    ASSERT_TRUE(load.LoadIntoStage({}));
    EXPECT_FLOAT_EQ(camera.ZoomValue, 11);
}

}  // namespace
