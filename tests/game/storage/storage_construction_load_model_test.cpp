// The design a stage or the main menu assembles: checked as the garage checks it, with the catalogue's fields.
#include "game/storage/storage_construction_load_model.hpp"

#include <gtest/gtest.h>

#include "storage_fixture.hpp"

namespace {

using Storage::DadSaveData;
using Storage::DadSaveDataJson;
using Storage::StorageSaveLoadModel;
using StorageTest::Catalogue;
using StorageTest::StoreScope;

class StorageConstructionLoadModelTest : public ::testing::Test {
protected:
    // Loads the stored design and checks that the model's verdict is the one expected. The data is
    // returned even when the verdict is false, so a test can see what a refused design leaves
    // behind.
    DadSaveData Load(bool buildable = true) {
        DadSaveData data;
        EXPECT_EQ(model.Load(data), buildable);
        return data;
    }

    StoreScope scope;
    StorageSaveLoadModel store;
    Grid::GridModel grid;
    // Built from store and grid, so it must stay declared after them: members are initialised in
    // the order of declaration.
    Storage::StorageConstructionLoadModel model{store, Catalogue(), grid};
};

TEST_F(StorageConstructionLoadModelTest, ANewPlayersStageGetsTheDefaultCraneWithTheCataloguesFields) {
    const DadSaveData data = Load();
    ASSERT_EQ(data.Items.size(), 7u);
    EXPECT_EQ(data.Springs.size(), 4u);
    EXPECT_EQ(data.Ropes.size(), 1u);
    // The stored text holds 0 for these fields, so matching the catalogue shows that loading fills
    // them in.
    for (const Dad::DadItem& item : data.Items) {
        SCOPED_TRACE(Dad::ToString(item.CranePartType));
        const Dad::DadItemTemplate& origin = *Catalogue().Get(item.CranePartType);
        EXPECT_EQ(item.CranePartCategory, origin.CranePartCategory);
        EXPECT_EQ(item.MinSize, origin.MinSize);
        EXPECT_EQ(item.MaxSize, origin.MaxSize);
        EXPECT_EQ(item.WorkAxis, origin.WorkAxis);
        EXPECT_EQ(item.ActionPrinciple, origin.ActionPrinciple);
        EXPECT_EQ(item.Rules, origin.Rules);
        EXPECT_FLOAT_EQ(item.Strength, origin.Strength);
    }
    // Two whole turns stay as stored; loading does not reduce them to 0.
    EXPECT_EQ(data.Items[3].Angle, 720);
}

TEST_F(StorageConstructionLoadModelTest, AStageBuildsWhatTheGarageWouldAndRefusesADesignWithNothingLeft) {
    DadSaveData damaged = StorageSaveLoadModel::DefaultDesign();
    // This value and the category below contradict the catalogue. Loading overwrites both without
    // a warning.
    damaged.Items[0].MinSize = 5;
    damaged.Items[0].CranePartCategory = Dad::CranePartCategory::Boom;
    damaged.Items[5].CellPos = {39, 14};  // the engine reaches past the grid; its rope goes with it
    scope.Store(DadSaveDataJson::ToText(damaged));
    DadSaveData data = Load();
    ASSERT_EQ(data.Items.size(), 6u);
    EXPECT_EQ(data.Items[0].MinSize, 3);
    EXPECT_EQ(data.Items[0].CranePartCategory, Dad::CranePartCategory::Base);
    // The springs join the base, tower and boom, so losing the engine costs none of them.
    EXPECT_EQ(data.Springs.size(), 4u);
    EXPECT_TRUE(data.Ropes.empty());
    // One for the engine and one for its rope.
    EXPECT_EQ(StoreScope::Warnings().size(), 2u);

    // Nothing to build a crane of: an empty design, or one whose every part is refused by the checks.
    scope.Store(R"({"Items":[],"Springs":[],"Ropes":[]})");
    // The same model loads again and must see the text stored just now, not the earlier design.
    data = Load(false);
    EXPECT_TRUE(data.Items.empty());
    DadSaveData offGrid = StorageSaveLoadModel::DefaultDesign();
    // Every cell is off the grid, so the design reads well but the checks leave no part, which
    // counts as nothing to build.
    for (auto& item : offGrid.Items) item.CellPos = {500, 500};
    scope.Store(DadSaveDataJson::ToText(offGrid));
    data = Load(false);
    EXPECT_TRUE(data.Items.empty());
    EXPECT_TRUE(data.Ropes.empty());
}

}  // namespace
