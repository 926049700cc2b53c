// The rope kinds; a design stores a rope's kind as its number.
#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace Rope {

enum class RopeType {
    Undefined = 0,
    Rope1 = 10,
    Rope2 = 11,
    Rope3 = 12,
    Rope4 = 13,
    Rope5 = 14,
    Rope6 = 15,
    RopeStarter = 16,
    Chains = 17,
};

// Every real kind, in numeric order.
inline constexpr std::array<RopeType, 8> kAllRopeTypes{RopeType::Rope1,       RopeType::Rope2, RopeType::Rope3,
                                                       RopeType::Rope4,       RopeType::Rope5, RopeType::Rope6,
                                                       RopeType::RopeStarter, RopeType::Chains};

std::string ToString(RopeType type);
std::optional<RopeType> RopeTypeFromName(std::string_view name);
// A stored number that names a real kind; nullopt for 0 and anything unknown.
std::optional<RopeType> RopeTypeFromNumber(int number);

}  // namespace Rope
