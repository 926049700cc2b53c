// Overlap rules: which other parts a part may share grid cells with.
#pragma once
#include "game/dad/crane_part_type.hpp"
#include "game/dad/i_rule_model.hpp"
#include "game/grid/grid_cell_repository.hpp"

namespace Dad {

class DadItemController;

class AItemIntersectionRuleModel : public IRuleModel {
public:
    AItemIntersectionRuleModel(const Grid::GridCellRepository& cells, const DadItemController& owner)
        : _cells(cells), _owner(owner) {}

    // Unavailable when any on-grid cell of the box holds a part other than the owner whose category is not the
    // tolerated one. Cells off the grid are left to the on-grid rule.
    Core::AvailabilityType CheckAvailability(engine::Vec2Int cellPos, engine::Vec2Int size) const override;

    virtual CranePartCategory AllowIntersectWith() const = 0;

private:
    const Grid::GridCellRepository& _cells;
    const DadItemController& _owner;
};

// Overlaps nothing.
class ItemDoNotIntersectRuleModel : public AItemIntersectionRuleModel {
public:
    using AItemIntersectionRuleModel::AItemIntersectionRuleModel;
    CranePartCategory AllowIntersectWith() const override { return CranePartCategory::Undefined; }
};

// May overlap towers only.
class ItemAllowTowerRuleModel : public AItemIntersectionRuleModel {
public:
    using AItemIntersectionRuleModel::AItemIntersectionRuleModel;
    CranePartCategory AllowIntersectWith() const override { return CranePartCategory::Tower; }
};

// May overlap booms only.
class ItemAllowArrowRuleModel : public AItemIntersectionRuleModel {
public:
    using AItemIntersectionRuleModel::AItemIntersectionRuleModel;
    CranePartCategory AllowIntersectWith() const override { return CranePartCategory::Boom; }
};

}  // namespace Dad
