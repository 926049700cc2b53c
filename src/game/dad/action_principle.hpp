// Flags of what the player may do to a placed part, which overlaps it tolerates, and its work axis.
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace Dad {

enum class ActionPrinciple {
    None = 0,
    Scale = 1,
    Rotate = 2,
    Mirror = 4,
};

// "Arrow" is the boom.
enum class RuleType {
    None = 0,
    DoNotIntersect = 1,
    AllowTower = 2,
    AllowArrow = 4,
};

// The axis stretching and mirroring act along; stored as 0, 1, 2.
enum class WorkAxis {
    None = 0,
    X = 1,
    Y = 2,
};

constexpr ActionPrinciple operator|(ActionPrinciple a, ActionPrinciple b) { return ActionPrinciple(int(a) | int(b)); }
constexpr RuleType operator|(RuleType a, RuleType b) { return RuleType(int(a) | int(b)); }
// Every flag of `flags` is set in `value`.
constexpr bool HasAll(ActionPrinciple value, ActionPrinciple flags) { return (int(value) & int(flags)) == int(flags); }
constexpr bool HasAll(RuleType value, RuleType flags) { return (int(value) & int(flags)) == int(flags); }

std::string ToString(ActionPrinciple p);
std::string ToString(RuleType r);
std::string ToString(WorkAxis a);
// Single flag names ("Scale", "AllowTower", ...) and axis names ("None", "X", "Y").
std::optional<ActionPrinciple> ActionPrincipleFromName(std::string_view name);
std::optional<RuleType> RuleTypeFromName(std::string_view name);
std::optional<WorkAxis> WorkAxisFromName(std::string_view name);

}  // namespace Dad
