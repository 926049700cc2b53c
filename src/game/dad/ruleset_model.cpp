/*
 * Turns a part's RuleType flags into its list of placement rules, which CheckAvailability then
 * asks in the order they were added.
 */
#include "game/dad/ruleset_model.hpp"

#include "game/dad/a_item_intersection_rule_model.hpp"
#include "game/dad/item_on_grid_rule_model.hpp"

namespace Dad {

std::unique_ptr<RulesetModel> RulesetModel::Create(RuleType rules, const Grid::GridCellRepository& cells,
                                                   const Grid::GridModel& grid, const DadItemController& owner) {
    std::vector<std::unique_ptr<IRuleModel>> list;
    // The flag tests are independent, not alternatives: several flags add several rules, and each
    // can only narrow where the part fits.
    if (HasAll(rules, RuleType::DoNotIntersect))
        list.push_back(std::make_unique<ItemDoNotIntersectRuleModel>(cells, owner));
    if (HasAll(rules, RuleType::AllowTower)) list.push_back(std::make_unique<ItemAllowTowerRuleModel>(cells, owner));
    if (HasAll(rules, RuleType::AllowArrow)) list.push_back(std::make_unique<ItemAllowArrowRuleModel>(cells, owner));
    list.push_back(std::make_unique<ItemOnGridRuleModel>(grid));
    return std::make_unique<RulesetModel>(std::move(list));
}

}  // namespace Dad
