// The wheel kinds; a base's catalogue entry names the kind its wheels are made of.
#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace Crawler {

enum class WheelType {
    Undefined = 0,
    SmallMetall = 10,
    // A kind with a number but no wheel: no base uses it, so the catalogue has no entry for it.
    SmallRubberized = 20,
    StandardRubberized = 21,
    HeavyRubberized = 22,
};

// The kinds the game makes wheels of: each needs exactly one catalogue entry.
inline constexpr std::array<WheelType, 3> kMadeWheelTypes{WheelType::SmallMetall, WheelType::StandardRubberized,
                                                          WheelType::HeavyRubberized};

std::string ToString(WheelType type);
std::optional<WheelType> WheelTypeFromName(std::string_view name);
bool IsMadeWheelType(WheelType type);

}  // namespace Crawler
