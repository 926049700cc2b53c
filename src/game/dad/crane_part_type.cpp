/*
 * Names part kinds and categories in both directions through one table per enum, and derives a
 * kind's category from its number. The names are data, the category is arithmetic: a new kind
 * needs a row in the table and a number inside its family's range.
 */
#include "game/dad/crane_part_type.hpp"

#include <utility>

#include "game/dad/enum_names.hpp"

namespace Dad {

namespace {
using T = CranePartType;
using C = CranePartCategory;
const std::pair<T, const char*> kTypes[] = {
    {T::Undefined, "Undefined"},
    {T::BaseCrawler, "BaseCrawler"},
    {T::BaseWheelsStarter, "BaseWheelsStarter"},
    {T::BaseWheelsFast, "BaseWheelsFast"},
    {T::BaseWheelsHeavy, "BaseWheelsHeavy"},
    {T::BaseWheelsFurious, "BaseWheelsFurious"},
    {T::Tower, "Tower"},
    {T::ReinforcedTower, "ReinforcedTower"},
    {T::Boom, "Boom"},
    {T::ReinforcedBoom, "ReinforcedBoom"},
    {T::RotatingWheel, "RotatingWheel"},
    {T::LightLiftingEngine, "LightLiftingEngine"},
    {T::LiftingEngine, "LiftingEngine"},
    {T::HeavyLiftingEngine, "HeavyLiftingEngine"},
};
// Some words, such as "Tower" and "Boom", are in both tables, so the caller must know whether a
// text names a kind or a category.
const std::pair<C, const char*> kCategories[] = {
    {C::Undefined, "Undefined"},
    {C::Base, "Base"},
    {C::Tower, "Tower"},
    {C::Boom, "Boom"},
    {C::RotatingWheel, "RotatingWheel"},
    {C::LiftingEngine, "LiftingEngine"},
};
}  // namespace

std::string ToString(CranePartType type) { return detail::NameOf(kTypes, type); }
std::string ToString(CranePartCategory category) { return detail::NameOf(kCategories, category); }
std::optional<CranePartType> CranePartTypeFromName(std::string_view name) { return detail::ValueOf(kTypes, name); }
std::optional<CranePartCategory> CranePartCategoryFromName(std::string_view name) {
    return detail::ValueOf(kCategories, name);
}

// Each family owns a span of twenty numbers, lower bound included and upper bound excluded: 14
// gives Base, 31 gives Tower, 91 gives LiftingEngine. Unassigned numbers inside a span count too,
// so 29 is still Base, while 0 and 110 give Undefined.
CranePartCategory FamilyCategory(CranePartType type) {
    const int v = int(type);
    if (v >= 10 && v < 30) return C::Base;
    if (v >= 30 && v < 50) return C::Tower;
    if (v >= 50 && v < 70) return C::Boom;
    if (v >= 70 && v < 90) return C::RotatingWheel;
    if (v >= 90 && v < 110) return C::LiftingEngine;
    return C::Undefined;
}

}  // namespace Dad
