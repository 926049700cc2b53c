/*
 * Converts spring kinds to and from their names through one table, and stored numbers to kinds by
 * searching the real kinds only, so Undefined has a name here while its number 0 gives nullopt.
 */
#include "game/spring/spring_type.hpp"

#include <utility>

#include "game/dad/enum_names.hpp"

namespace Spring {

namespace {
using T = SpringType;
const std::pair<T, const char*> kTypes[] = {
    {T::Undefined, "Undefined"}, {T::Spring1, "Spring1"}, {T::Spring2, "Spring2"}, {T::Spring3, "Spring3"},
    {T::Spring4, "Spring4"},     {T::Spring5, "Spring5"}, {T::Spring6, "Spring6"},
};
}  // namespace

std::string ToString(SpringType type) { return Dad::detail::NameOf(kTypes, type); }
std::optional<SpringType> SpringTypeFromName(std::string_view name) { return Dad::detail::ValueOf(kTypes, name); }
std::optional<SpringType> SpringTypeFromNumber(int number) {
    for (SpringType t : kAllSpringTypes)
        if (int(t) == number) return t;
    return std::nullopt;
}

}  // namespace Spring
