// All placement rules of one part; every rule must pass on its own.
#pragma once
#include <memory>
#include <vector>

#include "game/dad/action_principle.hpp"
#include "game/dad/i_rule_model.hpp"
#include "game/grid/grid_cell_repository.hpp"
#include "game/grid/grid_model.hpp"

namespace Dad {

class DadItemController;

class RulesetModel : public Core::IModel {
public:
    explicit RulesetModel(std::vector<std::unique_ptr<IRuleModel>> rules) : _rules(std::move(rules)) {}

    // The overlap rules of `rules` in ascending flag order (DoNotIntersect, AllowTower, AllowArrow), then the
    // on-grid rule. So a part with AllowTower and AllowArrow overlaps neither towers nor booms, and
    // DoNotIntersect with anything forbids every overlap.
    static std::unique_ptr<RulesetModel> Create(RuleType rules, const Grid::GridCellRepository& cells,
                                                const Grid::GridModel& grid, const DadItemController& owner);

    // Available with no rules; otherwise UnAvailable as soon as one rule, in order, says so.
    Core::AvailabilityType CheckAvailability(engine::Vec2Int cellPos, engine::Vec2Int size) const {
        for (const auto& rule : _rules)
            if (rule->CheckAvailability(cellPos, size) == Core::AvailabilityType::UnAvailable)
                return Core::AvailabilityType::UnAvailable;
        return Core::AvailabilityType::Available;
    }

    const std::vector<std::unique_ptr<IRuleModel>>& Rules() const { return _rules; }

private:
    std::vector<std::unique_ptr<IRuleModel>> _rules;
};

}  // namespace Dad
