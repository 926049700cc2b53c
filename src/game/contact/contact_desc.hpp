// The vocabulary of joins between parts: the joint a stage makes, how two parts meet, on which side, how the
// garage draws it, and one join a part can make as the catalogue describes it.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "game/dad/crane_part_type.hpp"

namespace Contact {

// The joint made in a stage.
enum class ContactType { Undefined = 0, Hinge = 1, Fixed = 2 };
// Cross: the other part shares a cell; Touch: it lies next to this part across a side.
enum class ContactInteractionType { Undefined = 0, Cross = 1, Touch = 2 };
// A side of a grid cell or of a part's box.
enum class ContactSideType { Undefined = 0, Left = 1, Right = 2, Top = 3, Bottom = 4 };
// How the join is drawn in the garage.
enum class ContactSurfaceType { Undefined = 0, Point = 1, Edge = 2 };

struct ContactDesc {
    Contact::ContactType ContactType = Contact::ContactType::Undefined;
    Contact::ContactSurfaceType ContactSurfaceType = Contact::ContactSurfaceType::Undefined;
    Contact::ContactInteractionType ContactInteractionType = Contact::ContactInteractionType::Undefined;
    // For Touch: the side of the unrotated, unmirrored part on which the neighbour must lie.
    Contact::ContactSideType ContactSideType = Contact::ContactSideType::Undefined;
    Dad::CranePartCategory ContactWith = Dad::CranePartCategory::Undefined;
};

std::string ToString(ContactType t);
std::string ToString(ContactInteractionType t);
std::string ToString(ContactSideType t);
std::string ToString(ContactSurfaceType t);
std::optional<ContactType> ContactTypeFromName(std::string_view name);
std::optional<ContactInteractionType> ContactInteractionTypeFromName(std::string_view name);
std::optional<ContactSurfaceType> ContactSurfaceTypeFromName(std::string_view name);
std::optional<ContactSideType> ContactSideTypeFromName(std::string_view name);

}  // namespace Contact
