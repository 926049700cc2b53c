#include "game/creator/creator_sketch_point_model.hpp"

#include <fmt/format.h>

#include <array>

#include "game/creator/creator_construction_point_model.hpp"
#include "game/dad/action_principle.hpp"
#include "game/dad/dad_item_controller.hpp"

namespace Creator {

namespace {
constexpr std::array<Grid::ContactSideType, 4> kSideCycle{Grid::ContactSideType::Right, Grid::ContactSideType::Top,
                                                          Grid::ContactSideType::Left, Grid::ContactSideType::Bottom};
}  // namespace

std::string CreatorSketchPointModel::ToString() const {
    const std::string type = DadItem ? Dad::ToString(DadItem->Type()) : std::string("None");
    return fmt::format("{0} : {1}", type, Corner.ToString());
}

std::string CreatorConstructionPointModel::ToString() const {
    return fmt::format("{0} : {1}", Dad::ToString(_type), Corner.ToString());
}

Grid::ContactSideType CreatorSketchSidePointsModel::RotateSide(Grid::ContactSideType side, int angle, bool isMirrored) {
    int index = -1;
    for (int i = 0; i < int(kSideCycle.size()); ++i)
        if (kSideCycle[i] == side) index = i;
    if (index < 0) return side;
    // Angles are not wrapped by the parts (they grow 90, 180, ... 450), and may come in negative.
    angle %= 360;
    if (angle < 0) angle += 360;
    if (angle == 0 && !isMirrored) return side;
    const int steps = (angle / 90) % 4;
    return kSideCycle[(index + steps + (isMirrored ? 2 : 0)) % 4];
}

CreatorSketchSidePointsModel::CreatorSketchSidePointsModel(const CreatorSketchPointModel& point)
    : CreatorSketchPointModel(point.DadItem, point.Corner), _side(Grid::ContactSideType::Left) {
    if (!point.DadItem) return;
    const Dad::DadItemController& part = *point.DadItem;
    const Dad::ActionPrinciple principles = part.Settings().DadItem.ActionPrinciple;
    // A part that cannot turn or mirror keeps its designed pose whatever its record says.
    const int angle = Dad::HasAll(principles, Dad::ActionPrinciple::Rotate) ? part.AngleModel().Angle() : 0;
    const bool mirrored = Dad::HasAll(principles, Dad::ActionPrinciple::Mirror) && part.MirrorModel().IsMirrored();
    _side = RotateSide(Grid::ContactSideType::Left, angle, mirrored);
}

}  // namespace Creator
