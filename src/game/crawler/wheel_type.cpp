/*
 * Translates wheel kinds to and from their names and tells which kinds are made.
 */
#include "game/crawler/wheel_type.hpp"

#include <algorithm>
#include <utility>

#include "game/dad/enum_names.hpp"

namespace Crawler {

namespace {
using T = WheelType;
// Both directions read this table, so a new kind needs a row here; having one doesn't make it a
// made kind, as SmallRubberized shows.
const std::pair<T, const char*> kTypes[] = {
    {T::Undefined, "Undefined"},
    {T::SmallMetall, "SmallMetall"},
    {T::SmallRubberized, "SmallRubberized"},
    {T::StandardRubberized, "StandardRubberized"},
    {T::HeavyRubberized, "HeavyRubberized"},
};
}  // namespace

std::string ToString(WheelType type) { return Dad::detail::NameOf(kTypes, type); }
std::optional<WheelType> WheelTypeFromName(std::string_view name) { return Dad::detail::ValueOf(kTypes, name); }
bool IsMadeWheelType(WheelType type) {
    return std::find(kMadeWheelTypes.begin(), kMadeWheelTypes.end(), type) != kMadeWheelTypes.end();
}

}  // namespace Crawler
