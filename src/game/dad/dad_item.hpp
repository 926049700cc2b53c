// One placed part as the design stores it, and the record a garage part is created from.
#pragma once
#include "engine/core/math.hpp"
#include "game/core/s_guid.hpp"
#include "game/dad/action_principle.hpp"
#include "game/dad/crane_part_type.hpp"
#include "game/dad/dad_item_template.hpp"

namespace Dad {

struct DadItem {
    Dad::CranePartType CranePartType = Dad::CranePartType::Undefined;
    // Lower-left cell and size in cells.
    engine::Vec2Int CellPos{};
    engine::Vec2Int Size{};
    // Degrees counter-clockwise, multiples of 90, not wrapped.
    int Angle = 0;
    bool IsMirrored = false;
    Core::SGuid Id;
    // The fields below belong to the catalogue: Supplement fills them, whatever a stored design held.
    Dad::ActionPrinciple ActionPrinciple = Dad::ActionPrinciple::None;
    int MinSize = 0;
    int MaxSize = 0;
    Dad::WorkAxis WorkAxis = Dad::WorkAxis::None;
    RuleType Rules = RuleType::None;
    Dad::CranePartCategory CranePartCategory = Dad::CranePartCategory::Undefined;
    float Strength = 0;

    // Copies the catalogue-owned fields from the kind's template.
    static DadItem& Supplement(DadItem& dadItem, const DadItemTemplate& origin);
    // Supplement, and the template's size: a new part taken from the parts list.
    static DadItem& SupplementOrigin(DadItem& dadItem, const DadItemTemplate& origin);
};

}  // namespace Dad
