// One join a part can make with a neighbouring part, as the catalogue describes it.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "game/dad/crane_part_type.hpp"
#include "game/grid/contact_side_type.hpp"

namespace Dad {

// The joint made in a stage.
enum class ContactType { Undefined = 0, Hinge = 1, Fixed = 2 };
// Cross: the other part shares a cell; Touch: it lies next to this part across a side.
enum class ContactInteractionType { Undefined = 0, Cross = 1, Touch = 2 };
// How the join is drawn in the garage.
enum class ContactSurfaceType { Undefined = 0, Point = 1, Edge = 2 };

struct ContactDesc {
    Dad::ContactType ContactType = Dad::ContactType::Undefined;
    Dad::ContactSurfaceType ContactSurfaceType = Dad::ContactSurfaceType::Undefined;
    Dad::ContactInteractionType ContactInteractionType = Dad::ContactInteractionType::Undefined;
    // For Touch: the side of the unrotated, unmirrored part on which the neighbour must lie.
    Grid::ContactSideType ContactSideType = Grid::ContactSideType::Undefined;
    CranePartCategory ContactWith = CranePartCategory::Undefined;
};

std::string ToString(ContactType t);
std::string ToString(ContactInteractionType t);
std::string ToString(ContactSurfaceType t);
std::optional<ContactType> ContactTypeFromName(std::string_view name);
std::optional<ContactInteractionType> ContactInteractionTypeFromName(std::string_view name);
std::optional<ContactSurfaceType> ContactSurfaceTypeFromName(std::string_view name);
std::optional<Grid::ContactSideType> ContactSideTypeFromName(std::string_view name);

}  // namespace Dad
