/*
 * Converts surface types to names and back through one shared table, so a new enum value needs its
 * row there to be known in both directions.
 */
#include "game/health/surface_type.hpp"

#include <utility>

#include "game/dad/enum_names.hpp"

namespace Health {

namespace {
using T = SurfaceType;
const std::pair<T, const char*> kTypes[] = {
    {T::Undefined, "Undefined"}, {T::Metall, "Metall"}, {T::Ground, "Ground"},
    {T::Wood, "Wood"},           {T::Paper, "Paper"},   {T::WoodBox, "WoodBox"},
};
}  // namespace

std::string ToString(SurfaceType type) { return Dad::detail::NameOf(kTypes, type); }
std::optional<SurfaceType> SurfaceTypeFromName(std::string_view name) { return Dad::detail::ValueOf(kTypes, name); }

}  // namespace Health
