/*
 * Turns the contact enums into names and back through one table per enum, so both directions share
 * the same spelling. The functions only pick the table and leave the lookup to the Dad::detail
 * helpers.
 */
#include "game/contact/contact_desc.hpp"

#include <utility>

#include "game/dad/enum_names.hpp"

namespace Contact {

namespace {
// A new ContactType needs its own row here, because the compiler does not check the table against
// the enum. The same goes for the tables below.
const std::pair<ContactType, const char*> kTypes[] = {
    {ContactType::Undefined, "Undefined"}, {ContactType::Hinge, "Hinge"}, {ContactType::Fixed, "Fixed"}};
const std::pair<ContactInteractionType, const char*> kInteractions[] = {
    {ContactInteractionType::Undefined, "Undefined"},
    {ContactInteractionType::Cross, "Cross"},
    {ContactInteractionType::Touch, "Touch"}};
const std::pair<ContactSurfaceType, const char*> kSurfaces[] = {{ContactSurfaceType::Undefined, "Undefined"},
                                                                {ContactSurfaceType::Point, "Point"},
                                                                {ContactSurfaceType::Edge, "Edge"}};
// Undefined is an ordinary row, so its name stands for a value and is not the same as an empty
// optional.
const std::pair<ContactSideType, const char*> kSides[] = {{ContactSideType::Undefined, "Undefined"},
                                                          {ContactSideType::Left, "Left"},
                                                          {ContactSideType::Right, "Right"},
                                                          {ContactSideType::Top, "Top"},
                                                          {ContactSideType::Bottom, "Bottom"}};
}  // namespace

// The argument's enum type selects the table, so equal numbers do not mix: 1 is Hinge as a
// ContactType but Left as a ContactSideType.
std::string ToString(ContactType t) { return Dad::detail::NameOf(kTypes, t); }
std::string ToString(ContactInteractionType t) { return Dad::detail::NameOf(kInteractions, t); }
std::string ToString(ContactSideType t) { return Dad::detail::NameOf(kSides, t); }
std::string ToString(ContactSurfaceType t) { return Dad::detail::NameOf(kSurfaces, t); }
// C++ cannot overload on the return type alone, so the way back needs a separate function name for
// each enum.
std::optional<ContactType> ContactTypeFromName(std::string_view name) { return Dad::detail::ValueOf(kTypes, name); }
std::optional<ContactInteractionType> ContactInteractionTypeFromName(std::string_view name) {
    return Dad::detail::ValueOf(kInteractions, name);
}
std::optional<ContactSurfaceType> ContactSurfaceTypeFromName(std::string_view name) {
    return Dad::detail::ValueOf(kSurfaces, name);
}
std::optional<ContactSideType> ContactSideTypeFromName(std::string_view name) {
    return Dad::detail::ValueOf(kSides, name);
}

}  // namespace Contact
