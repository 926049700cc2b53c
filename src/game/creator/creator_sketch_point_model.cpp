/*
 * Gives sketch points their log text and works out a cell side from the part a point lies on. The
 * side starts as Left and changes only when there is a part, whose pose is first filtered by the
 * actions it allows.
 */
#include "game/creator/creator_sketch_point_model.hpp"

#include <fmt/format.h>

#include "game/contact/contacts_helper.hpp"
#include "game/creator/creator_construction_point_model.hpp"
#include "game/dad/action_principle.hpp"
#include "game/dad/dad_item_controller.hpp"

namespace Creator {

std::string CreatorSketchPointModel::ToString() const {
    // A free point has no part to ask for its type, hence the fixed word.
    const std::string type = DadItem ? Dad::ToString(DadItem->Type()) : std::string("None");
    return fmt::format("{0} : {1}", type, Corner.ToString());
}

std::string CreatorConstructionPointModel::ToString() const {
    return fmt::format("{0} : {1}", Dad::ToString(_type), Corner.ToString());
}

CreatorSketchSidePointsModel::CreatorSketchSidePointsModel(const CreatorSketchPointModel& point)
    : CreatorSketchPointModel(point.DadItem, point.Corner), _side(Grid::ContactSideType::Left) {
    if (!point.DadItem) return;
    const Dad::DadItemController& part = *point.DadItem;
    // Angle and mirroring are filtered separately: a part with Mirror but not Rotate, recorded at
    // 90 degrees and mirrored, is taken as angle 0, mirrored.
    const Dad::ActionPrinciple principles = part.Settings().DadItem.ActionPrinciple;
    // A part that cannot turn or mirror keeps its designed pose whatever its record says.
    const int angle = Dad::HasAll(principles, Dad::ActionPrinciple::Rotate) ? part.AngleModel().Angle() : 0;
    const bool mirrored = Dad::HasAll(principles, Dad::ActionPrinciple::Mirror) && part.MirrorModel().IsMirrored();
    _side = Contact::ContactsHelper::RotateContactSideType(Grid::ContactSideType::Left, angle, mirrored);
}

}  // namespace Creator
