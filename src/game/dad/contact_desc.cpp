/*
 * Maps the enums of a contact description to their names and back. Each enum has one table, and
 * both directions read the same one, so a name written by ToString is the name looked up later. A
 * new enumerator needs a row here before it has a name in either direction.
 */
#include "game/dad/contact_desc.hpp"

#include <utility>

#include "game/dad/enum_names.hpp"

namespace Dad {

namespace {
// "Undefined" is an ordinary row in each of these tables, so the word can be looked up like any
// other name and stands for that enum's zero value.
const std::pair<ContactType, const char*> kTypes[] = {
    {ContactType::Undefined, "Undefined"}, {ContactType::Hinge, "Hinge"}, {ContactType::Fixed, "Fixed"}};
const std::pair<ContactInteractionType, const char*> kInteractions[] = {
    {ContactInteractionType::Undefined, "Undefined"},
    {ContactInteractionType::Cross, "Cross"},
    {ContactInteractionType::Touch, "Touch"}};
const std::pair<ContactSurfaceType, const char*> kSurfaces[] = {{ContactSurfaceType::Undefined, "Undefined"},
                                                                {ContactSurfaceType::Point, "Point"},
                                                                {ContactSurfaceType::Edge, "Edge"}};
// The side enum belongs to Grid; here its table is used only for reading names.
const std::pair<Grid::ContactSideType, const char*> kSides[] = {{Grid::ContactSideType::Undefined, "Undefined"},
                                                                {Grid::ContactSideType::Left, "Left"},
                                                                {Grid::ContactSideType::Right, "Right"},
                                                                {Grid::ContactSideType::Top, "Top"},
                                                                {Grid::ContactSideType::Bottom, "Bottom"}};
}  // namespace

// The argument's type picks the overload and with it the table. The reading functions all take a
// plain text, and C++ cannot overload on the return type, so they carry the enum in their names.
std::string ToString(ContactType t) { return detail::NameOf(kTypes, t); }
std::string ToString(ContactInteractionType t) { return detail::NameOf(kInteractions, t); }
std::string ToString(ContactSurfaceType t) { return detail::NameOf(kSurfaces, t); }
std::optional<ContactType> ContactTypeFromName(std::string_view name) { return detail::ValueOf(kTypes, name); }
std::optional<ContactInteractionType> ContactInteractionTypeFromName(std::string_view name) {
    return detail::ValueOf(kInteractions, name);
}
std::optional<ContactSurfaceType> ContactSurfaceTypeFromName(std::string_view name) {
    return detail::ValueOf(kSurfaces, name);
}
std::optional<Grid::ContactSideType> ContactSideTypeFromName(std::string_view name) {
    return detail::ValueOf(kSides, name);
}

}  // namespace Dad
