// The placement rule every part has: its whole box lies on the grid.
#pragma once
#include "game/dad/i_rule_model.hpp"
#include "game/grid/grid_model.hpp"

namespace Dad {

class ItemOnGridRuleModel : public IRuleModel {
public:
    explicit ItemOnGridRuleModel(const Grid::GridModel& grid) : _grid(grid) {}
    Core::AvailabilityType CheckAvailability(engine::Vec2Int cellPos, engine::Vec2Int size) const override {
        return _grid.IsOnGrid(cellPos, size) ? Core::AvailabilityType::Available : Core::AvailabilityType::UnAvailable;
    }

private:
    const Grid::GridModel& _grid;
};

}  // namespace Dad
