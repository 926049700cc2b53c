// Dragging parts: where they go, when they come back, what they cost and what the player is told.
#include "game/dad/dad_model.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "garage_fixture.hpp"

namespace {

using namespace GarageTest;
using Core::AvailabilityType;
using Dad::ErrorType;

// Plays whole drags through the drag model of a Garage and checks what is left: the part's cell,
// the money, the error reports, the number of saves and the order of the events. The constructor
// subscribes to the begin, placed and end events and logs them as strings. New parts mostly go
// through DropNew, which begins, moves and ends a drag, while parts that already stand are set up
// with Place, which skips drag and payment. Prices and sizes come from the small catalogue built
// in the fixture header, not from the shipped one.
class DadModelTest : public ::testing::Test {
protected:
    DadModelTest() {
        // Subscribed in a different order than the events are expected in, so the log shows the
        // order in which the model raises them.
        _subs.push_back(g.Observer.OnPlaced.Subscribe([this](Dad::DadItemController&) { events.push_back("placed"); }));
        _subs.push_back(g.Drag.OnEndDrag.Subscribe([this](Dad::DadItemController&) { events.push_back("end"); }));
        _subs.push_back(g.Drag.OnBeginDrag.Subscribe([this](Dad::DadItemController&) { events.push_back("begin"); }));
    }

    // Takes a new part from the parts list and lets go of it with its lower-left cell at `cell`.
    Dad::DadItemController* DropNew(CranePartType type, Vec2Int cell) {
        // The kind needs a template, because its size is read before BeginDrag can refuse it. The
        // same size goes into both pointer positions, so the part's corner lands exactly on the
        // wanted cell.
        const Vec2Int size = g.Catalogue->Get(type)->Size;
        // Picked up at a cell far from the drop cells, so the following Drag really changes cells
        // and gets a fresh verdict.
        Dad::DadItemController* part = g.Drag.BeginDrag(type, g.PointerFor({20, 25}, size));
        if (!part) return nullptr;
        g.Drag.Drag(g.PointerFor(cell, size));
        // The empty position does not matter: the part is expected at the cell of the last Drag,
        // not at the pointer passed here.
        g.Drag.EndDrag({});
        // Returned even when the drop was refused and the part removed; the tests then ask it for
        // IsDead().
        return part;
    }

    Garage g;
    std::vector<std::string> events;

private:
    // Declared last and therefore destroyed first, while the garage's events and the list the
    // callbacks write to still exist.
    std::vector<engine::Subscription> _subs;
};

TEST_F(DadModelTest, ANewPartDroppedOnAFreeCellIsPaidForAndStored) {
    g.SetMoney(100);
    auto* base = DropNew(CranePartType::BaseWheelsStarter, {4, 2});
    ASSERT_NE(base, nullptr);
    EXPECT_FALSE(base->IsDead());
    EXPECT_EQ(base->PosModel().CellPos(), Vec2Int(4, 2));
    // At its template size the starter base costs just its initial price: 100 - 30 = 70.
    EXPECT_FLOAT_EQ(g.PlayerRecord.Money(), 70);
    EXPECT_EQ(g.Saver.Saves, 1);
    EXPECT_TRUE(g.Errors.Reports.empty());
    EXPECT_EQ(events, (std::vector<std::string>{"begin", "placed", "end"}));
    EXPECT_EQ(g.Items.Cnt(), 1);
    EXPECT_EQ(g.Drag.DragItem(), nullptr);
    EXPECT_FALSE(g.Drag.IsCreateDrag());
}

TEST_F(DadModelTest, ANewPartDroppedPastTheGridsEdgeIsRemovedWithPlaceIsTakenAndCostsNothing) {
    g.SetMoney(100);
    auto* base = DropNew(CranePartType::BaseWheelsStarter, {38, 2});  // would reach column 40
    ASSERT_NE(base, nullptr);
    EXPECT_TRUE(base->IsDead());
    EXPECT_FLOAT_EQ(g.PlayerRecord.Money(), 100);
    ASSERT_EQ(g.Errors.Reports.size(), 1u);
    // Leaving the grid gives the same text as landing on another part, and the kind stays
    // Undefined; only a lack of money has a kind of its own in these tests.
    EXPECT_EQ(g.Errors.Reports[0].first, ErrorType::Undefined);
    EXPECT_EQ(g.Errors.Reports[0].second, "PlaceIsTaken");
    EXPECT_EQ(g.Items.Cnt(), 0);
    EXPECT_TRUE(g.PartsAt({38, 2}).empty());
    // Nothing changed, so the store is left alone; the drag still reports its end.
    EXPECT_EQ(g.Saver.Saves, 0);
    // "placed" is raised although the part was refused, so a listener cannot take it as proof that
    // the part stayed.
    EXPECT_EQ(events, (std::vector<std::string>{"begin", "placed", "end"}));
}

TEST_F(DadModelTest, ANewPartOnATakenCellIsRemovedWithPlaceIsTaken) {
    g.SetMoney(100);
    // The base covers columns 4 to 6 of row 2, so the wheel dropped at (5, 2) hits its middle. The
    // money would cover the wheel's price of 8, which leaves the place as the only reason to
    // refuse.
    g.Place(CranePartType::BaseWheelsStarter, {4, 2});
    auto* wheel = DropNew(CranePartType::RotatingWheel, {5, 2});
    ASSERT_NE(wheel, nullptr);
    EXPECT_TRUE(wheel->IsDead());
    EXPECT_FLOAT_EQ(g.PlayerRecord.Money(), 100);
    ASSERT_EQ(g.Errors.Reports.size(), 1u);
    EXPECT_EQ(g.Errors.Reports[0].second, "PlaceIsTaken");
    EXPECT_EQ(g.PartsAt({5, 2}).size(), 1u);
}

TEST(DadModel, TheMoneyDecidesWhetherADroppedPartStays) {
    // The cases sit around the price: 29.99 is just too little, and exactly 30 is enough and
    // leaves 0.
    struct Case {
        float money;
        bool stays;
        float moneyAfter;
    };
    // The starter base costs 30.
    const Case cases[] = {{29.99f, false, 29.99f}, {30, true, 0}, {31, true, 1}, {0, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.money);
        // A new garage for each case, so money, reports and parts do not carry over.
        Garage garage;
        garage.SetMoney(c.money);
        auto* base = garage.Drag.BeginDrag(CranePartType::BaseWheelsStarter, garage.PointerFor({4, 2}, {3, 1}));
        ASSERT_NE(base, nullptr);
        // Released without any Drag in between, so the cell where the drag began has to be judged
        // at the drop as well.
        garage.Drag.EndDrag({});
        EXPECT_EQ(!base->IsDead(), c.stays);
        EXPECT_NEAR(garage.PlayerRecord.Money(), c.moneyAfter, 1e-4);
        if (c.stays) {
            EXPECT_TRUE(garage.Errors.Reports.empty());
        } else {
            ASSERT_EQ(garage.Errors.Reports.size(), 1u);
            EXPECT_EQ(garage.Errors.Reports[0].first, ErrorType::NotEnoughMoney);
            EXPECT_EQ(garage.Errors.Reports[0].second, "NotEnoughMoney");
            EXPECT_EQ(garage.Items.Cnt(), 0);
        }
    }
}

TEST_F(DadModelTest, APlacedPartReleasedOnATakenCellReturnsToWhereTheDragStarted) {
    auto& tower = g.Place(CranePartType::Tower, {10, 10});
    g.Place(CranePartType::BaseWheelsStarter, {20, 10});
    g.Drag.BeginDrag(tower, g.PointerFor({10, 10}, {1, 2}));
    EXPECT_EQ(g.Drag.StartDragPos(), Vec2Int(10, 10));
    // Across a free cell onto the base: the tower follows the pointer, the verdict is that of the last cell.
    g.Drag.Drag(g.PointerFor({15, 10}, {1, 2}));
    EXPECT_EQ(g.Drag.LastCellStatus(), AvailabilityType::Available);
    g.Drag.Drag(g.PointerFor({21, 10}, {1, 2}));
    // During the drag the part really moves, even onto a taken cell; the refusal takes effect only
    // in EndDrag.
    EXPECT_EQ(tower.PosModel().CellPos(), Vec2Int(21, 10));
    EXPECT_EQ(g.Drag.LastCellStatus(), AvailabilityType::UnAvailable);
    g.Drag.EndDrag({});
    EXPECT_EQ(tower.PosModel().CellPos(), Vec2Int(10, 10));
    EXPECT_FALSE(tower.IsDead());
    EXPECT_EQ(g.PartsAt({21, 10}).size(), 1u) << "only the base is left there";
    // Cell (10, 11) is the tower's upper one, so this shows that its whole box is found again at
    // the old place, not just its corner.
    EXPECT_EQ(g.PartsAt({10, 11}), (std::vector<Dad::DadItemController*>{&tower}));
    // Unlike a new part, a returned one causes no message and no charge.
    EXPECT_TRUE(g.Errors.Reports.empty());
    EXPECT_FLOAT_EQ(g.PlayerRecord.Money(), 0);
}

TEST_F(DadModelTest, APlacedPartMovedToAFreeCellStaysThereForFree) {
    g.SetMoney(5);
    auto& boom = g.Place(CranePartType::Boom, {10, 10});
    g.Drag.BeginDrag(boom, g.PointerFor({10, 10}, {2, 1}));
    g.Drag.Drag(g.PointerFor({12, 14}, {2, 1}));
    g.Drag.EndDrag({});
    EXPECT_EQ(boom.PosModel().CellPos(), Vec2Int(12, 14));
    EXPECT_EQ(boom.PosModel().PrevCellPos(), Vec2Int(10, 10));
    EXPECT_FLOAT_EQ(g.PlayerRecord.Money(), 5);
    // The single save comes from the finished drag; Place does not use the saver.
    EXPECT_EQ(g.Saver.Saves, 1);
    // A boom may cross a tower: dragging it over one is fine.
    g.Place(CranePartType::Tower, {20, 14}, {1, 3});
    g.Drag.BeginDrag(boom, g.PointerFor({12, 14}, {2, 1}));
    // The boom would cover (19, 15) and (20, 15), and the tower fills rows 14 to 16 of column 20,
    // so they share (20, 15). The boom's AllowTower rule accepts that.
    g.Drag.Drag(g.PointerFor({19, 15}, {2, 1}));
    g.Drag.EndDrag({});
    EXPECT_EQ(boom.PosModel().CellPos(), Vec2Int(19, 15));
}

TEST_F(DadModelTest, APointerMovingWithinOneCellKeepsTheVerdict) {
    auto& tower = g.Place(CranePartType::Tower, {10, 10});
    g.Drag.BeginDrag(tower, g.PointerFor({10, 10}, {1, 2}));
    // Beginning a drag gives no verdict yet. The small offset below stays inside the same cell, so
    // no check is made and the status remains Undefined.
    EXPECT_EQ(g.Drag.LastCellStatus(), AvailabilityType::Undefined);
    g.Drag.Drag(g.PointerFor({10, 10}, {1, 2}) + engine::Vec2(0.3f, -0.2f));
    EXPECT_EQ(g.Drag.LastCellStatus(), AvailabilityType::Undefined);
    g.Drag.EndDrag({});
    EXPECT_EQ(tower.PosModel().CellPos(), Vec2Int(10, 10));
}

TEST_F(DadModelTest, DragAndEndWithoutADragDoNothing) {
    g.Drag.Drag({1, 1});
    g.Drag.EndDrag({1, 1});
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(g.Saver.Saves, 0);
}

TEST_F(DadModelTest, AKindWithoutATemplateStartsNoDrag) {
    // The log settings are shared by the whole program and have to be restored below. The checks
    // in between are EXPECTs, since a failing ASSERT would leave the test before that happens.
    engine::Log::SetQuiet(true);
    engine::Log::StartCapture();
    // The fixture's catalogue has five kinds, and BaseCrawler is not among them.
    EXPECT_EQ(g.Drag.BeginDrag(CranePartType::BaseCrawler, {0, 0}), nullptr);
    EXPECT_TRUE(engine::Log::HasLineContaining("Can't find BaseCrawler in DadItemsStaticRepository!!!"));
    engine::Log::StopCapture();
    engine::Log::SetQuiet(false);
    EXPECT_EQ(g.Drag.DragItem(), nullptr);
    EXPECT_TRUE(events.empty());
}

TEST_F(DadModelTest, ANewDragSettlesAnOpenOneSoNoPartStaysUnpaid) {
    g.SetMoney(100);
    auto* first = g.Drag.BeginDrag(CranePartType::BaseWheelsStarter, g.PointerFor({2, 2}, {3, 1}));
    // The first drag is still open here. Starting the second one has to finish it as a normal
    // drop, with the base paid for at its current cell.
    auto* second = g.Drag.BeginDrag(CranePartType::RotatingWheel, g.PointerFor({8, 2}, {1, 1}));
    g.Drag.EndDrag({});
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(first->IsDead());
    EXPECT_FALSE(second->IsDead());
    EXPECT_FLOAT_EQ(g.PlayerRecord.Money(), 100 - 30 - 8);
}

TEST_F(DadModelTest, APartRemovedDuringItsDragEndsTheDrag) {
    auto& boom = g.Place(CranePartType::Boom, {10, 10});
    g.Drag.BeginDrag(boom, g.PointerFor({10, 10}, {2, 1}));
    // Removing the part has to clear the drag at once, so that the later Drag and EndDrag find
    // nothing to move or settle and raise neither "placed" nor "end".
    boom.Die(Core::DeathReason::Silent);
    EXPECT_EQ(g.Drag.DragItem(), nullptr);
    g.Drag.Drag(g.PointerFor({15, 10}, {2, 1}));
    g.Drag.EndDrag({});
    EXPECT_EQ(events, (std::vector<std::string>{"begin"}));
}

}  // namespace
