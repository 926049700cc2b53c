// Stretching, shrinking, turning and removing placed parts, with their prices.
#include "game/dad/dad_item_edit_model.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "garage_fixture.hpp"

namespace {

using namespace GarageTest;
using Dad::ErrorType;

// Works on the scale model directly, so no money is involved: just the size limits and the cells
// that are free.
TEST(DadItemScale, StretchesWithinItsLimitsAndAroundOtherParts) {
    Garage g;
    auto& base = g.Place(CranePartType::BaseWheelsStarter, {0, 0});  // 3..6 along X
    auto& scale = *base.ScaleModel();
    std::vector<Vec2Int> announced;
    // The handle stays in sub for the whole test. Refused steps must announce nothing, so the list
    // ends up with exactly the three sizes after the start.
    auto sub = base.SizeModel().OnSizeChanged.Subscribe([&](Vec2Int s) { announced.push_back(s); });

    EXPECT_FALSE(scale.Minus()) << "already at its minimum";
    EXPECT_TRUE(scale.Plus());
    EXPECT_TRUE(scale.Plus());
    EXPECT_TRUE(scale.Plus());
    EXPECT_EQ(base.SizeModel().Size(), Vec2Int(6, 1));
    // The previous size is the one before the latest step, 5, and not the size the part was placed
    // with.
    EXPECT_EQ(base.SizeModel().PrevSize(), Vec2Int(5, 1));
    EXPECT_FALSE(scale.Plus()) << "at its maximum";
    EXPECT_EQ(announced, (std::vector<Vec2Int>{{4, 1}, {5, 1}, {6, 1}}));

    // The lower-left cell stays: a tower grows upwards and stops below a part in its way.
    auto& tower = g.Place(CranePartType::Tower, {10, 0});  // 1 x 2
    // Three cells wide from column 9, so it covers columns 9 to 11 of row 3. The tower in column
    // 10 fills rows 0 and 1, may take row 2 and is stopped at row 3.
    g.Place(CranePartType::BaseWheelsStarter, {9, 3});
    EXPECT_TRUE(tower.ScaleModel()->Plus());
    EXPECT_EQ(tower.SizeModel().Size(), Vec2Int(1, 3));
    EXPECT_FALSE(tower.ScaleModel()->Plus()) << "row 3 is taken";
    EXPECT_EQ(tower.PosModel().CellPos(), Vec2Int(10, 0));
}

// Each accepted step is paid or refunded at the extent price and saved once; a refused step does
// neither.
TEST(DadItemEdit, StretchingCostsTheExtentPriceOnlyWhenThePartGrows) {
    Garage g;
    auto& boom = g.Place(CranePartType::Boom, {0, 0});  // 2..5, extent 3
    g.Place(CranePartType::RotatingWheel, {4, 0});
    // Enough for three steps of 3. After two steps 4 is left, so the third is refused for the
    // wheel at cell 4 and not for lack of money.
    g.SetMoney(10);

    EXPECT_TRUE(g.Edit.Plus(boom));  // 2 -> 3
    EXPECT_FLOAT_EQ(g.PlayerRecord.Money(), 7);
    EXPECT_EQ(g.Saver.Saves, 1);
    EXPECT_TRUE(g.Edit.Plus(boom));  // 3 -> 4
    EXPECT_FLOAT_EQ(g.PlayerRecord.Money(), 4);

    EXPECT_FALSE(g.Edit.Plus(boom)) << "the wheel is in the way";
    EXPECT_FLOAT_EQ(g.PlayerRecord.Money(), 4);
    EXPECT_EQ(g.Saver.Saves, 2);
    // A blocked stretch is silent, unlike one the player cannot pay for.
    EXPECT_TRUE(g.Errors.Reports.empty());

    EXPECT_TRUE(g.Edit.Minus(boom));  // 4 -> 3, refunded
    EXPECT_FLOAT_EQ(g.PlayerRecord.Money(), 7);
    EXPECT_EQ(g.Saver.Saves, 3);
}

// The step costs 3 and the player has 2.5, so size, money and save count must all stay as they
// were, and one error is reported.
TEST(DadItemEdit, StretchingWithoutTheMoneyChangesNothing) {
    Garage g;
    auto& boom = g.Place(CranePartType::Boom, {0, 0});
    g.SetMoney(2.5f);
    EXPECT_FALSE(g.Edit.Plus(boom));
    EXPECT_EQ(boom.SizeModel().Size(), Vec2Int(2, 1));
    EXPECT_FLOAT_EQ(g.PlayerRecord.Money(), 2.5f);
    ASSERT_EQ(g.Errors.Reports.size(), 1u);
    EXPECT_EQ(g.Errors.Reports[0].first, ErrorType::NotEnoughMoney);
    // The report carries the error's name as text next to its enum value.
    EXPECT_EQ(g.Errors.Reports[0].second, "NotEnoughMoney");
    EXPECT_EQ(g.Saver.Saves, 0);
    // A part that does not stretch neither charges nor complains.
    auto& wheel = g.Place(CranePartType::RotatingWheel, {10, 10});
    EXPECT_FALSE(g.Edit.Plus(wheel));
    EXPECT_FALSE(g.Edit.Minus(wheel));
}

// The price is the initial price plus the extent price for each cell above the minimum size, not
// above the size in the template.
TEST(DadItemPrices, TheFullPriceCountsEveryCellBeyondTheMinimum) {
    std::vector<std::unique_ptr<Dad::DadItemTemplate>> items;
    items.push_back(MakeTemplate(CranePartType::Boom, CranePartCategory::Boom, {2, 1}, RuleType::AllowTower,
                                 ActionPrinciple::Scale, WorkAxis::X, 2, 10, 10, 3));
    items.push_back(MakeTemplate(CranePartType::RotatingWheel, CranePartCategory::RotatingWheel, {1, 1},
                                 RuleType::DoNotIntersect, ActionPrinciple::Rotate, WorkAxis::None, 1, 1, 8, 5));
    Garage g(std::make_unique<Dad::DadItemsStaticRepository>(std::move(items)));
    auto& boom = g.Place(CranePartType::Boom, {0, 0});
    EXPECT_FLOAT_EQ(boom.FullPrice(), 10);
    // Goes past the edit model, so nothing is charged. At length 5 with minimum 2 the price is 10
    // + 3 x (5 - 2) = 19.
    boom.ScaleModel()->SetScale(5);
    EXPECT_FLOAT_EQ(boom.InitPrice(), 10);
    EXPECT_FLOAT_EQ(boom.ExtentPrice(), 3);
    EXPECT_FLOAT_EQ(boom.FullPrice(), 19);
    // Below the minimum (an old stored design) it never drops under the initial price.
    boom.ScaleModel()->SetScale(1);
    // Without the lower bound a length of 1 would give 10 + 3 x (1 - 2) = 7.
    EXPECT_FLOAT_EQ(boom.FullPrice(), 10);
    // Without a scale model the extent price plays no part.
    EXPECT_FLOAT_EQ(g.Place(CranePartType::RotatingWheel, {5, 5}).FullPrice(), 8);
}

// Removal marks the part dead, refunds it, takes it out of the repository and the grid, and saves.
// The object itself stays in the factory until ReleaseDead, which is why boom can still be asked
// about its state.
TEST(DadItemEdit, RemovingRefundsTheFullPriceAndFreesTheCells) {
    Garage g;
    auto& boom = g.Place(CranePartType::Boom, {0, 0}, {4, 1});  // 10 + 3 x 2
    g.Edit.Remove(boom);
    EXPECT_TRUE(boom.IsDead());
    EXPECT_FLOAT_EQ(g.PlayerRecord.Money(), 16);
    EXPECT_EQ(g.Items.Cnt(), 0);
    // Cell 3 is the far end of the four-cell boom, so the whole stretched length has to be freed
    // and not just the cell it was placed on.
    EXPECT_TRUE(g.PartsAt({3, 0}).empty());
    EXPECT_EQ(g.Saver.Saves, 1);
    g.Edit.Remove(boom);
    EXPECT_FLOAT_EQ(g.PlayerRecord.Money(), 16) << "a dead part is not refunded twice";
    EXPECT_EQ(g.Factory.Cnt(), 1);
    // The factory lets go of the dead part here; boom must not be used after this line.
    g.Factory.ReleaseDead();
    EXPECT_EQ(g.Factory.Cnt(), 0);
}

// The boom comes out four cells long with a minimum of two, so it is worth 10 + 3 x 2 = 16.
// Charging the initial 10 at the drop and refunding 16 would leave the player with 106.
TEST(DadItemEdit, DroppingThenRemovingNeverMakesMoney) {
    // The template's size is above its minimum: the drop must charge what the removal refunds.
    std::vector<std::unique_ptr<Dad::DadItemTemplate>> items;
    items.push_back(MakeTemplate(CranePartType::Boom, CranePartCategory::Boom, {4, 1}, RuleType::AllowTower,
                                 ActionPrinciple::Scale, WorkAxis::X, 2, 10, 10, 3));
    Garage g(std::make_unique<Dad::DadItemsStaticRepository>(std::move(items)));
    g.SetMoney(100);
    auto* boom = g.Drag.BeginDrag(CranePartType::Boom, g.PointerFor({5, 5}, {4, 1}));
    g.Drag.EndDrag({});
    ASSERT_NE(boom, nullptr);
    // A part whose drop failed would be dead by now, and the final sum would then say nothing
    // about charge and refund.
    ASSERT_FALSE(boom->IsDead());
    g.Edit.Remove(*boom);
    EXPECT_FLOAT_EQ(g.PlayerRecord.Money(), 100);
}

// Four quarter turns read 360, not 0, and each turn is announced. Two mirrorings cancel out in the
// flag but still count as two events.
TEST(DadItemTurns, AnglesAreNotWrappedAndMirroringToggles) {
    Garage g;
    auto& wheel = g.Place(CranePartType::RotatingWheel, {0, 0});
    ASSERT_NE(wheel.RotateModel(), nullptr);
    std::vector<Dad::DadItemController*> turned;
    auto sub = g.Observer.OnAngleChanged.Subscribe([&](Dad::DadItemController& p) { turned.push_back(&p); });
    for (int i = 0; i < 4; ++i) wheel.RotateModel()->Rotate();
    EXPECT_EQ(wheel.AngleModel().Angle(), 360);
    EXPECT_EQ(turned.size(), 4u);

    auto& engine = g.Place(CranePartType::LightLiftingEngine, {5, 5});
    EXPECT_EQ(engine.RotateModel(), nullptr) << "engines mirror, they do not turn";
    int mirrored = 0;
    auto sub2 = g.Observer.OnMirrored.Subscribe([&](Dad::DadItemController&) { ++mirrored; });
    engine.MirrorModel().Mirror();
    engine.MirrorModel().Mirror();
    EXPECT_FALSE(engine.MirrorModel().IsMirrored());
    EXPECT_EQ(mirrored, 2);
}

TEST(DadItemEdit, TurningAndMirroringStoreTheDesignAtOnce) {
    Garage g;
    auto& wheel = g.Place(CranePartType::RotatingWheel, {0, 0});
    auto& engine = g.Place(CranePartType::LightLiftingEngine, {5, 5});
    // Taken after the parts are placed, so the checks below count the saves from the edits alone.
    int saves = g.Saver.Saves;
    EXPECT_TRUE(g.Edit.Rotate(wheel));
    EXPECT_EQ(wheel.AngleModel().Angle(), 90);
    EXPECT_EQ(g.Saver.Saves, saves + 1);
    EXPECT_TRUE(g.Edit.Mirror(engine));
    EXPECT_TRUE(engine.MirrorModel().IsMirrored());
    EXPECT_EQ(g.Saver.Saves, saves + 2);
    // What a part cannot do changes nothing and stores nothing.
    EXPECT_FALSE(g.Edit.Rotate(engine));
    EXPECT_FALSE(g.Edit.Mirror(wheel));
    EXPECT_EQ(g.Saver.Saves, saves + 2);
}

// Builds a part from a stored record without placing it, then looks it up by its identifier.
TEST(DadItemModels, TakeTheirStartFromTheRecord) {
    Garage g;
    Dad::DadItemInstaller::Settings settings;
    settings.DadItem.CranePartType = CranePartType::RotatingWheel;
    settings.DadItem.Angle = 270;
    settings.DadItem.Id = Core::SGuid("61dcd7bc-987d-4c92-9eb0-6d7de9f5e3eb");
    settings.DadItem.MinSize = 5;  // a stored catalogue field: the catalogue's wins
    // The record says a minimum size of 5 and the catalogue says 1; this call overwrites the
    // record's value, while the stored angle of 270 is kept.
    Dad::DadItem::Supplement(settings.DadItem, *g.Catalogue->Get(CranePartType::RotatingWheel));
    auto* wheel = g.Factory.Create(settings);
    ASSERT_NE(wheel, nullptr);
    EXPECT_EQ(wheel->AngleModel().Angle(), 270);
    EXPECT_EQ(wheel->SizeModel().MinSize(), 1);
    EXPECT_EQ(wheel->Category(), CranePartCategory::RotatingWheel);
    // The part has no cell yet, and this value stands for that.
    EXPECT_EQ(wheel->PosModel().CellPos(), Core::AUtils::NegativeInfinity);
    // The same identifier in braces and capitals must find the part, so the lookup compares
    // identifiers and not their text. Text that is no identifier finds nothing.
    EXPECT_EQ(g.Items.GetByGuid(Core::SGuid("{61DCD7BC-987D-4C92-9EB0-6D7DE9F5E3EB}")), wheel);
    EXPECT_EQ(g.Items.GetByGuid(Core::SGuid("not a guid")), nullptr);
    // Without an identifier each part gets a fresh one.
    auto& a = g.Place(CranePartType::Boom, {0, 0});
    auto& b = g.Place(CranePartType::Boom, {0, 5});
    EXPECT_TRUE(a.IdModel().Id().ToGuid().has_value());
    EXPECT_FALSE(a.IdModel().Id().SameIdentifier(b.IdModel().Id()));
    // The unplaced wheel counts too: one wheel and two booms.
    EXPECT_EQ(g.Items.Cnt(), 3);
    int booms = 0;
    g.Items.Go(CranePartCategory::Boom, [&](Dad::DadItemController&) { ++booms; });
    EXPECT_EQ(booms, 2);
}

}  // namespace
