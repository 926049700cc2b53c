// The material an object's surface is made of: what a hard knock on it throws off.
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace Health {

enum class SurfaceType {
    Undefined = 0,
    Metall = 10,
    Ground = 11,
    Wood = 12,
    Paper = 13,
    WoodBox = 14,
};

std::string ToString(SurfaceType type);
std::optional<SurfaceType> SurfaceTypeFromName(std::string_view name);

}  // namespace Health
