// Which overlaps each rule set tolerates, and the grid's edges.
#include <gtest/gtest.h>

#include <vector>

#include "game/dad/a_item_intersection_rule_model.hpp"
#include "game/dad/item_on_grid_rule_model.hpp"
#include "garage_fixture.hpp"

namespace {

using namespace GarageTest;
using Core::AvailabilityType;

// Asks placed parts for their verdict on a given cell and size, without dragging or moving them.
// The first test gives a probe part each rule set in turn and tries it over a tower, a boom, a
// base and a free cell; the second tries boxes at the grid's borders; the third looks at which
// rule objects a set of flags produces. A and U keep the tables of expected verdicts short.
constexpr AvailabilityType A = AvailabilityType::Available;
constexpr AvailabilityType U = AvailabilityType::UnAvailable;

// A 1 x 1 probe part of the given rules, with a tower at (5, 5), a boom at (8, 5) and a base at (11, 5).
struct RulesCase {
    RuleType rules;
    AvailabilityType overTower, overBoom, overBase, onFreeCell;
};

TEST(PlacementRules, EachRuleSetToleratesOnlyItsOverlaps) {
    const RulesCase cases[] = {
        {RuleType::None, A, A, A, A},
        {RuleType::DoNotIntersect, U, U, U, A},
        {RuleType::AllowTower, A, U, U, A},
        {RuleType::AllowArrow, U, A, U, A},
        // Every rule must pass on its own: the boom rule objects to the tower and the tower rule to the boom.
        {RuleType::AllowTower | RuleType::AllowArrow, U, U, U, A},
        {RuleType::DoNotIntersect | RuleType::AllowTower, U, U, U, A},
    };
    for (const RulesCase& c : cases) {
        SCOPED_TRACE(Dad::ToString(c.rules));
        auto catalogue = MakeCatalogue();
        std::vector<std::unique_ptr<Dad::DadItemTemplate>> items;
        // The repository hands out references to templates it owns, so they are copied into a new
        // list. The probe uses HeavyLiftingEngine because the fixture's catalogue has no such
        // kind.
        catalogue->Go([&](Dad::DadItemTemplate& t) { items.push_back(std::make_unique<Dad::DadItemTemplate>(t)); });
        items.push_back(
            MakeTemplate(CranePartType::HeavyLiftingEngine, CranePartCategory::LiftingEngine, {1, 1}, c.rules));
        // Rules belong to the template, so each rule set needs a catalogue and a garage of its
        // own.
        Garage g(std::make_unique<Dad::DadItemsStaticRepository>(std::move(items)));
        g.Place(CranePartType::Tower, {5, 5});
        g.Place(CranePartType::Boom, {8, 5});
        g.Place(CranePartType::BaseWheelsStarter, {11, 5});
        auto& probe = g.Place(CranePartType::HeavyLiftingEngine, {0, 0});
        const auto& rules = probe.Ruleset();
        // The probe stays at (0, 0); only the box passed in is tested.
        EXPECT_EQ(rules.CheckAvailability({5, 5}, {1, 1}), c.overTower);
        EXPECT_EQ(rules.CheckAvailability({8, 5}, {1, 1}), c.overBoom);
        EXPECT_EQ(rules.CheckAvailability({11, 5}, {1, 1}), c.overBase);
        EXPECT_EQ(rules.CheckAvailability({20, 20}, {1, 1}), c.onFreeCell);
        // The part's own cells never count against it.
        EXPECT_EQ(rules.CheckAvailability({0, 0}, {1, 1}), A);
    }
}

TEST(PlacementRules, ABoxPastTheGridsEdgeIsRefusedWithNothingNearby) {
    Garage g;
    auto& base = g.Place(CranePartType::BaseWheelsStarter, {0, 0});  // 3 x 1
    const auto& rules = base.Ruleset();
    const std::pair<Vec2Int, AvailabilityType> cases[] = {
        {{37, 0}, A}, {{38, 0}, U},  // would reach column 40
        {{0, 29}, A}, {{0, 30}, U},  // row 29 is the top
        {{-1, 0}, U}, {{0, -1}, U},
    };
    // The grid has columns 0 to 39 and rows 0 to 29. A box three wide at column 37 ends on 39 and
    // fits, while one at 38 does not.
    for (auto [cell, expected] : cases) EXPECT_EQ(rules.CheckAvailability(cell, {3, 1}), expected) << cell.ToString();
    // The size passed in counts, not the base's own 3 x 1: thirty cells from row 0 end on row 29,
    // and thirty-one go past it.
    EXPECT_EQ(rules.CheckAvailability({30, 0}, {1, 30}), A);
    EXPECT_EQ(rules.CheckAvailability({30, 0}, {1, 31}), U);
}

TEST(PlacementRules, TheRulesetHoldsTheOverlapRulesInFlagOrderThenTheGridRule) {
    Garage g;
    auto& tower = g.Place(CranePartType::Tower, {0, 0});
    // The flags are deliberately named in the other order: the rules follow the order of the
    // flags, not that of the expression.
    const auto ruleset =
        Dad::RulesetModel::Create(RuleType::AllowArrow | RuleType::DoNotIntersect, g.Cells, g.GridModel, tower);
    const auto& rules = ruleset->Rules();
    // An ASSERT, because the three rules are read by index next.
    ASSERT_EQ(rules.size(), 3u);
    EXPECT_NE(dynamic_cast<const Dad::ItemDoNotIntersectRuleModel*>(rules[0].get()), nullptr);
    EXPECT_NE(dynamic_cast<const Dad::ItemAllowArrowRuleModel*>(rules[1].get()), nullptr);
    EXPECT_NE(dynamic_cast<const Dad::ItemOnGridRuleModel*>(rules[2].get()), nullptr);
    // Without flags only the grid rule is left, which is why the None probe above may overlap
    // everything.
    EXPECT_EQ(Dad::RulesetModel::Create(RuleType::None, g.Cells, g.GridModel, tower)->Rules().size(), 1u);
}

}  // namespace
