/*
 * Tests a box of grid cells for parts the owner may not overlap; the subclass supplies the one
 * tolerated category.
 */
#include "game/dad/a_item_intersection_rule_model.hpp"

#include "game/dad/dad_item_controller.hpp"

namespace Dad {

Core::AvailabilityType AItemIntersectionRuleModel::CheckAvailability(engine::Vec2Int cellPos,
                                                                     engine::Vec2Int size) const {
    const CranePartCategory allowed = AllowIntersectWith();
    bool blocked = false;
    // The flag is set but never reset, so one offending part settles the answer whatever the
    // visiting order.
    _cells.Go(cellPos, size, [&](Grid::GridCellController& cell) {
        cell.StorageModel().Go([&](DadItemController& other) {
            // The owner may already be stored in these cells and must not block itself.
            if (&other == &_owner) return true;
            if (other.Category() == allowed) return true;
            blocked = true;
            return false;
        });
        return !blocked;
    });
    return blocked ? Core::AvailabilityType::UnAvailable : Core::AvailabilityType::Available;
}

}  // namespace Dad
