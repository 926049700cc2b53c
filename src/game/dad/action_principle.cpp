/*
 * Turns the action, rule and axis enums into names and back, with one table per enum serving both
 * directions. Actions and rules are bit flags and go through FlagsText, which can join several
 * names; an axis is a single value and is looked up directly.
 */
#include "game/dad/action_principle.hpp"

#include <utility>

#include "game/dad/enum_names.hpp"

namespace Dad {

namespace {
// The zero row must stay first, because FlagsText takes the text for 0 from row 0.
const std::pair<ActionPrinciple, const char*> kPrinciples[] = {{ActionPrinciple::None, "None"},
                                                               {ActionPrinciple::Scale, "Scale"},
                                                               {ActionPrinciple::Rotate, "Rotate"},
                                                               {ActionPrinciple::Mirror, "Mirror"}};
const std::pair<RuleType, const char*> kRules[] = {{RuleType::None, "None"},
                                                   {RuleType::DoNotIntersect, "DoNotIntersect"},
                                                   {RuleType::AllowTower, "AllowTower"},
                                                   {RuleType::AllowArrow, "AllowArrow"}};
const std::pair<WorkAxis, const char*> kAxes[] = {{WorkAxis::None, "None"}, {WorkAxis::X, "X"}, {WorkAxis::Y, "Y"}};

// "Scale | Mirror" for combinations.
template <typename E, size_t N>
std::string FlagsText(const std::pair<E, const char*> (&table)[N], E value) {
    if (int(value) == 0) return table[0].second;
    std::string text;
    int rest = int(value);
    // Takes each known flag out of the rest as it is named, in table order. For 5, Scale (1)
    // leaves 4 and Mirror (4) leaves 0, giving "Scale | Mirror".
    for (const auto& [flag, name] : table) {
        // Zero has to be skipped, since its mask test holds for every value and would put "None"
        // into each combination.
        if (int(flag) == 0 || (rest & int(flag)) != int(flag)) continue;
        if (!text.empty()) text += " | ";
        text += name;
        rest &= ~int(flag);
    }
    // Bits without a row are kept as a number rather than lost: 9 gives "Scale | 8", and 8 alone
    // gives "8".
    if (rest != 0) text += (text.empty() ? "" : " | ") + std::to_string(rest);
    return text;
}
}  // namespace

std::string ToString(ActionPrinciple p) { return FlagsText(kPrinciples, p); }
std::string ToString(RuleType r) { return FlagsText(kRules, r); }
std::string ToString(WorkAxis a) { return detail::NameOf(kAxes, a); }
// The table has rows for single flags only, so a joined text such as "Scale | Mirror" matches no
// row.
std::optional<ActionPrinciple> ActionPrincipleFromName(std::string_view name) {
    return detail::ValueOf(kPrinciples, name);
}
std::optional<RuleType> RuleTypeFromName(std::string_view name) { return detail::ValueOf(kRules, name); }
std::optional<WorkAxis> WorkAxisFromName(std::string_view name) { return detail::ValueOf(kAxes, name); }

}  // namespace Dad
