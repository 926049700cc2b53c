/*
 * Overwrites the catalogue-owned fields of a part record from its kind's template, leaving kind,
 * cell, angle, mirroring and identifier alone.
 */
#include "game/dad/dad_item.hpp"

namespace Dad {

DadItem& DadItem::Supplement(DadItem& dadItem, const DadItemTemplate& origin) {
    dadItem.ActionPrinciple = origin.ActionPrinciple;
    dadItem.MinSize = origin.MinSize;
    dadItem.MaxSize = origin.MaxSize;
    dadItem.WorkAxis = origin.WorkAxis;
    dadItem.Rules = origin.Rules;
    dadItem.CranePartCategory = origin.CranePartCategory;
    dadItem.Strength = origin.Strength;
    return dadItem;
}

// A stored part must go through Supplement instead, or its stretched size would be replaced by the
// template's.
DadItem& DadItem::SupplementOrigin(DadItem& dadItem, const DadItemTemplate& origin) {
    Supplement(dadItem, origin);
    dadItem.Size = origin.Size;
    return dadItem;
}

}  // namespace Dad
