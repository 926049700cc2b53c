/*
 * Maps rope kinds to names and back through one table, and checks stored numbers against the list
 * of real kinds.
 */
#include "game/rope/rope_type.hpp"

#include <utility>

#include "game/dad/enum_names.hpp"

namespace Rope {

namespace {
using T = RopeType;
const std::pair<T, const char*> kTypes[] = {
    {T::Undefined, "Undefined"}, {T::Rope1, "Rope1"}, {T::Rope2, "Rope2"}, {T::Rope3, "Rope3"},
    {T::Rope4, "Rope4"},         {T::Rope5, "Rope5"}, {T::Rope6, "Rope6"}, {T::RopeStarter, "RopeStarter"},
    {T::Chains, "Chains"},
};
}  // namespace

std::string ToString(RopeType type) { return Dad::detail::NameOf(kTypes, type); }
std::optional<RopeType> RopeTypeFromName(std::string_view name) { return Dad::detail::ValueOf(kTypes, name); }
std::optional<RopeType> RopeTypeFromNumber(int number) {
    // Compares instead of casting, so 16 gives RopeStarter while 9 or 18 gives nullopt.
    for (RopeType t : kAllRopeTypes)
        if (int(t) == number) return t;
    return std::nullopt;
}

}  // namespace Rope
