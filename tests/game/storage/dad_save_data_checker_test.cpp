// What a stored design that reads but cannot be right becomes: what cannot be placed is dropped with a warning,
// what can be repaired is repaired, and everything else is kept as it was.
#include "game/storage/dad_save_data_checker.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "storage_fixture.hpp"

namespace {

using Dad::CranePartType;
using engine::Vec2Int;
using Storage::DadRope;
using Storage::DadSaveData;
using Storage::DadSaveDataChecker;
using Storage::DadSaveDataJson;
using Storage::DadSpring;
using Storage::StorageSaveLoadModel;
using StorageTest::Catalogue;
using StorageTest::StoreScope;
namespace Ids = StorageTest::Ids;
using S = Grid::ContactSideType;

// Builds a part for the lists below. Without an id it gets a fresh Guid, so parts made this way
// don't clash by Id. A given id is stored as the text it is, which lets a test pass in a malformed
// one. IsMirrored keeps its default, and a test that needs it sets it afterwards.
Dad::DadItem Item(CranePartType type, Vec2Int cell, Vec2Int size, const char* id = nullptr, int angle = 0) {
    Dad::DadItem item;
    item.CranePartType = type;
    item.CellPos = cell;
    item.Size = size;
    item.Angle = angle;
    item.Id = id ? Core::SGuid(id) : Core::SGuid::NewGuid();
    return item;
}

class DadSaveDataCheckerTest : public ::testing::Test {
protected:
    // Corrects data in place and returns how many parts, springs and ropes were dropped. Repairs
    // are not counted: a corrected angle or a replaced Id still gives 0, so tests of repairs must
    // look at the data or the warnings.
    int Check(DadSaveData& data) { return DadSaveDataChecker::Check(data, Catalogue(), grid); }

    StoreScope scope;
    Grid::GridModel grid;
};

TEST_F(DadSaveDataCheckerTest, TheDefaultDesignPassesUntouched) {
    DadSaveData data = StorageSaveLoadModel::DefaultDesign();
    EXPECT_EQ(Check(data), 0);
    // Comparing the whole text catches a change to any stored field or to the order of entries.
    // The default design has a wheel at angle 720 and a boom crossing the tower, so this also pins
    // down that whole turns are not reduced and that such a crossing is allowed.
    EXPECT_EQ(DadSaveDataJson::ToText(data), StorageSaveLoadModel::DefaultDesignText());
    EXPECT_TRUE(StoreScope::Warnings().empty());
}

TEST_F(DadSaveDataCheckerTest, PartsThatCannotBePlacedAreDroppedEachWithAWarning) {
    struct Case {
        const char* name;
        Dad::DadItem item;
        // A piece of the expected warning, so that a case cannot pass by being dropped for a
        // different reason.
        const char* why;
    };
    // Each case is added to the default design; the default's base covers (17..21, 12), its tower (19, 13..18).
    const std::vector<Case> cases{
        {"unknown kind", Item(CranePartType(99), {2, 2}, {1, 1}), "no part kind 99"},
        {"no kind", Item(CranePartType::Undefined, {2, 2}, {1, 1}), "no part kind 0"},
        {"below the minimum", Item(CranePartType::BaseWheelsStarter, {2, 2}, {2, 1}), "outside the kind's limits"},
        {"above the maximum", Item(CranePartType::Tower, {2, 2}, {1, 11}), "outside the kind's limits"},
        {"wrong across the axis", Item(CranePartType::Boom, {2, 2}, {4, 2}), "outside the kind's limits"},
        {"stretched wheel", Item(CranePartType::RotatingWheel, {2, 2}, {2, 1}), "not the kind's 1x1"},
        {"no size", Item(CranePartType::LightLiftingEngine, {2, 2}, {0, 0}), "not the kind's 2x1"},
        {"past the right edge", Item(CranePartType::BaseWheelsStarter, {37, 2}, {5, 1}), "off the grid"},
        {"below the grid", Item(CranePartType::RotatingWheel, {3, -1}, {1, 1}), "off the grid"},
        {"far away", Item(CranePartType::RotatingWheel, {2147483647, 0}, {1, 1}), "off the grid"},
        {"on the base", Item(CranePartType::BaseWheelsFast, {14, 12}, {4, 1}), "overlaps the BaseWheelsStarter"},
        {"wheel in the tower", Item(CranePartType::RotatingWheel, {19, 15}, {1, 1}), "overlaps the Tower"},
        {"boom across the base", Item(CranePartType::Boom, {21, 12}, {2, 1}), "overlaps the BaseWheelsStarter"},
        {"tower across a wheel", Item(CranePartType::Tower, {23, 15}, {1, 3}), "overlaps the RotatingWheel"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Capture starts again for each case, because the count of one warning below is for this
        // case alone.
        engine::Log::StartCapture();
        DadSaveData data = StorageSaveLoadModel::DefaultDesign();
        data.Items.insert(data.Items.end() - 1, c.item);  // not last: what follows is still checked
        EXPECT_EQ(Check(data), 1);
        // The text matches the default again only if the added part is gone and its seven
        // neighbours are unchanged and in their old order.
        EXPECT_EQ(DadSaveDataJson::ToText(data), StorageSaveLoadModel::DefaultDesignText());
        const auto warnings = StoreScope::Warnings();
        // An assertion that ends the test here, since the next line indexes the first warning.
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find(c.why), std::string::npos) << warnings[0];
    }
}

TEST_F(DadSaveDataCheckerTest, OverlapsTheRulesAllowAreKept) {
    DadSaveData data = StorageSaveLoadModel::DefaultDesign();
    // A second boom across the tower, and a second tower standing through the boom.
    data.Items.push_back(Item(CranePartType::Boom, {18, 15}, {3, 1}));
    // The boom covers columns 18..20 and meets the default tower at (19, 15). This tower covers
    // rows 16..19 and meets the default boom at (21, 17). Towers and booms may cross, while a boom
    // or a wheel on a base is refused in the cases above.
    data.Items.push_back(Item(CranePartType::ReinforcedTower, {21, 16}, {1, 4}));
    EXPECT_EQ(Check(data), 0);
    EXPECT_EQ(data.Items.size(), 9u);
}

TEST_F(DadSaveDataCheckerTest, TheEarlierOfTwoOverlappingPartsIsKept) {
    DadSaveData data;
    data.Items = {Item(CranePartType::BaseWheelsStarter, {2, 2}, {3, 1}, Ids::A),
                  Item(CranePartType::BaseWheelsStarter, {3, 2}, {3, 1}, Ids::B),
                  Item(CranePartType::BaseWheelsStarter, {2, 2}, {3, 1}, Ids::C)};
    // The first base covers columns 2..4, the second 3..5 and the third 2..4 again. Both later
    // ones run into the first, so two are dropped. Position in the list decides, so reordering
    // Items before the check would change which part survives.
    EXPECT_EQ(Check(data), 2);
    ASSERT_EQ(data.Items.size(), 1u);
    EXPECT_EQ(data.Items[0].Id.Value, Ids::A);
}

TEST_F(DadSaveDataCheckerTest, AFullListOfPartsPiledOnOneCellKeepsOne) {
    DadSaveData data;
    for (std::size_t i = 0; i < DadSaveDataJson::kMaxItems; ++i)
        data.Items.push_back(Item(CranePartType::RotatingWheel, {5, 5}, {1, 1}));
    // The copied spring joins the default boom and tower by Id. Neither is in this list of wheels,
    // so every copy is dropped for want of its parts, whichever wheel is kept.
    data.Springs.resize(DadSaveDataJson::kMaxSprings, StorageSaveLoadModel::DefaultDesign().Springs[0]);
    // One wheel stays out of kMaxItems, and no spring does.
    EXPECT_EQ(Check(data), int(DadSaveDataJson::kMaxItems - 1 + DadSaveDataJson::kMaxSprings));
    EXPECT_EQ(data.Items.size(), 1u);
    EXPECT_TRUE(data.Springs.empty());
}

TEST_F(DadSaveDataCheckerTest, WhatThePartsCannotDoIsTakenBackAndBadAnglesAreRepaired) {
    DadSaveData data;
    // A base can be neither turned nor mirrored, so both settings are taken back. The engine below
    // loses its turn of 180 but keeps its mirroring.
    Dad::DadItem base = Item(CranePartType::BaseWheelsStarter, {2, 2}, {3, 1}, nullptr, 90);
    base.IsMirrored = true;
    Dad::DadItem engineItem = Item(CranePartType::LightLiftingEngine, {2, 4}, {2, 1}, nullptr, 180);
    engineItem.IsMirrored = true;
    data.Items = {base, engineItem, Item(CranePartType::RotatingWheel, {6, 6}, {1, 1}, nullptr, 45),
                  Item(CranePartType::RotatingWheel, {8, 6}, {1, 1}, nullptr, 2147483610),
                  Item(CranePartType::RotatingWheel, {10, 6}, {1, 1}, nullptr, -450)};
    // Repairs leave the count at 0 and all five parts in place.
    EXPECT_EQ(Check(data), 0);
    ASSERT_EQ(data.Items.size(), 5u);
    EXPECT_EQ(data.Items[0].Angle, 0);
    EXPECT_FALSE(data.Items[0].IsMirrored);
    EXPECT_EQ(data.Items[1].Angle, 0);
    EXPECT_TRUE(data.Items[1].IsMirrored);
    // 45 is not a multiple of 90, so the wheel goes back to 0 and is not rounded to a neighbouring
    // quarter turn.
    EXPECT_EQ(data.Items[2].Angle, 0);
    // 2147483610 is 5965232 whole turns plus 90, so it is a proper quarter turn and becomes 90. It
    // lies 37 below the largest int, and one more quarter turn would overflow.
    EXPECT_EQ(data.Items[3].Angle, 2147483610 % 360);
    // -450 is a multiple of 90 and stays as stored: negative angles and angles beyond one turn are
    // valid.
    EXPECT_EQ(data.Items[4].Angle, -450);
}

TEST_F(DadSaveDataCheckerTest, MissingMalformedAndRepeatedIdsAreReplacedAndTheFirstKeepsItsLinks) {
    DadSaveData data = StorageSaveLoadModel::DefaultDesign();
    data.Items.push_back(Item(CranePartType::RotatingWheel, {2, 2}, {1, 1}, "not-a-guid"));
    data.Items.push_back(Item(CranePartType::RotatingWheel, {4, 2}, {1, 1}, Ids::B));
    // The tower's own Id in capitals and braces. It has to be recognised as a repeat although its
    // text differs from the tower's.
    data.Items.push_back(Item(CranePartType::RotatingWheel, {6, 2}, {1, 1}, "{59D43880-E2B3-4180-BC6F-3B020DD257EC}"));
    data.Items.push_back(Item(CranePartType::RotatingWheel, {8, 2}, {1, 1}));
    // Item() turns a null id into a fresh Guid, so a missing Id has to be set after the part is
    // made.
    data.Items.back().Id = Core::SGuid();
    EXPECT_EQ(Check(data), 0);
    ASSERT_EQ(data.Items.size(), 11u);
    std::vector<std::string> ids;
    for (const auto& item : data.Items) {
        // Checked before the dereference below, which needs a value to be there.
        ASSERT_TRUE(item.Id.ToGuid().has_value());
        ids.push_back(*item.Id.Value);
    }
    // std::unique compares neighbours only, so equal Ids must be brought together first. It
    // returns the end iterator when nothing was repeated.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(std::unique(ids.begin(), ids.end()), ids.end());
    // The tower keeps its Id, and with it its four springs.
    EXPECT_EQ(data.Items[1].Id.Value, Ids::B);
    EXPECT_EQ(data.Springs.size(), 4u);
    // One warning for each of the four added wheels. This count also covers the braced Id, which
    // the comparison of texts above would let through as different.
    EXPECT_EQ(StoreScope::Warnings().size(), 4u);
}

TEST_F(DadSaveDataCheckerTest, SpringsAndRopesThatCannotBeRightAreDroppedEachWithAWarning) {
    const DadSpring goodSpring = StorageSaveLoadModel::DefaultDesign().Springs[0];
    const DadRope goodRope = StorageSaveLoadModel::DefaultDesign().Ropes[0];
    // Both helpers change a copy of a good entry, so a case differs from a valid spring or rope in
    // the one respect its lambda touches.
    const auto spring = [&](auto change) {
        DadSpring s = goodSpring;
        change(s);
        return s;
    };
    const auto rope = [&](auto change) {
        DadRope r = goodRope;
        change(r);
        return r;
    };
    // A case fills either springs or ropes and leaves the other list empty, so exactly one bad
    // entry is added to the design.
    struct Case {
        const char* name;
        std::vector<DadSpring> springs;
        std::vector<DadRope> ropes;
        const char* why;
    };
    // The default rope has 7 points with a side and a part Id for each, so removing one side gives
    // "7 points but 6 sides". The unknown wheel's Id is well formed and differs from a real one in
    // its second group, so it fails for matching no part and not for its form.
    const std::vector<Case> cases{
        {"spring kind", {spring([](DadSpring& s) { s.SpringType = 9; })}, {}, "unknown kind 9"},
        {"spring without kind", {spring([](DadSpring& s) { s.SpringType = 0; })}, {}, "unknown kind 0"},
        {"one corner", {spring([](DadSpring& s) { s.Corners.pop_back(); })}, {}, "1 corners"},
        {"three parts",
         {spring([](DadSpring& s) { s.ConnectDadItems.push_back(s.ConnectDadItems[0]); })},
         {},
         "3 parts"},
        {"unknown part",
         {spring([](DadSpring& s) { s.ConnectDadItems[1] = Core::SGuid::NewGuid(); })},
         {},
         "no part has the Id"},
        {"null part", {spring([](DadSpring& s) { s.ConnectDadItems[0] = Core::SGuid(); })}, {}, "Id null"},
        {"same part twice",
         {spring([](DadSpring& s) { s.ConnectDadItems[1] = s.ConnectDadItems[0]; })},
         {},
         "to itself"},
        {"corner off the grid",
         {spring([](DadSpring& s) {
             s.Corners[1] = {41, 3};
         })},
         {},
         "off the grid"},
        {"rope kind", {}, {rope([](DadRope& r) { r.RopeType = 18; })}, "unknown kind 18"},
        {"one point",
         {},
         {rope([](DadRope& r) {
             // The three lists are shortened together. Otherwise their unequal lengths would be a
             // second fault beside the single point.
             r.CellPoints.resize(1);
             r.ContactSideTypes.resize(1);
             r.PointItems.resize(1);
         })},
         "1 points"},
        {"sides missing", {}, {rope([](DadRope& r) { r.ContactSideTypes.pop_back(); })}, "7 points but 6 sides"},
        {"ids missing", {}, {rope([](DadRope& r) { r.PointItems.pop_back(); })}, "and 6 part Ids"},
        {"no side", {}, {rope([](DadRope& r) { r.ContactSideTypes[2] = S::Undefined; })}, "0 is not a side"},
        {"bad side", {}, {rope([](DadRope& r) { r.ContactSideTypes[2] = S(5); })}, "5 is not a side"},
        {"far end",
         {},
         {rope([](DadRope& r) {
             r.CellPoints.back() = {-5000, 14};
         })},
         "far off the grid"},
        {"unknown start", {}, {rope([](DadRope& r) { r.AttachToId = Core::SGuid::NewGuid(); })}, "starts from"},
        {"starts at a wheel",
         {},
         {rope([](DadRope& r) { r.AttachToId = Core::SGuid(Ids::D); })},
         "not a lifting engine"},
        {"unknown wheel",
         {},
         {rope([](DadRope& r) { r.PointItems[3] = "61dcd7bc-0000-4c92-9eb0-6d7de9f5e3eb"; })},
         "passes over"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Log::StartCapture();
        DadSaveData data = StorageSaveLoadModel::DefaultDesign();
        // The bad spring goes between good ones and the bad rope before the good one, so the
        // entries after it must still be checked and kept.
        data.Springs.insert(data.Springs.begin() + 1, c.springs.begin(), c.springs.end());
        data.Ropes.insert(data.Ropes.begin(), c.ropes.begin(), c.ropes.end());
        EXPECT_EQ(Check(data), 1);
        EXPECT_EQ(DadSaveDataJson::ToText(data), StorageSaveLoadModel::DefaultDesignText());
        const auto warnings = StoreScope::Warnings();
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find(c.why), std::string::npos) << warnings[0];
    }
}

TEST_F(DadSaveDataCheckerTest, ADroppedPartTakesItsSpringsAndRopesWithIt) {
    DadSaveData data = StorageSaveLoadModel::DefaultDesign();
    // Height 40 is beyond the tower's limits; 11 is already refused above.
    data.Items[1].Size = {1, 40};                     // the tower: four springs join it
    data.Items[5].CranePartType = CranePartType(93);  // the engine the rope starts from
    // Two parts, the tower's four springs and the engine's one rope. Parts have to be settled
    // before springs and ropes, or links to a dropped part would be left in the design.
    EXPECT_EQ(Check(data), 2 + 4 + 1);
    EXPECT_EQ(data.Items.size(), 5u);
    EXPECT_TRUE(data.Springs.empty());
    EXPECT_TRUE(data.Ropes.empty());
    EXPECT_EQ(StoreScope::Warnings().size(), 7u);
}

}  // namespace
