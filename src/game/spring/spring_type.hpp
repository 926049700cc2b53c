// The spring kinds; a design stores a spring's kind as its number.
#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace Spring {

enum class SpringType {
    Undefined = 0,
    Spring1 = 10,
    Spring2 = 11,
    Spring3 = 12,
    Spring4 = 13,
    Spring5 = 14,
    Spring6 = 15,
};

// Every real kind, in numeric order.
inline constexpr std::array<SpringType, 6> kAllSpringTypes{SpringType::Spring1, SpringType::Spring2,
                                                           SpringType::Spring3, SpringType::Spring4,
                                                           SpringType::Spring5, SpringType::Spring6};

std::string ToString(SpringType type);
std::optional<SpringType> SpringTypeFromName(std::string_view name);
// A stored number that names a real kind; nullopt for 0 and anything unknown.
std::optional<SpringType> SpringTypeFromNumber(int number);

}  // namespace Spring
