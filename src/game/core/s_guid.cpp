/*
 * Interprets the stored text as a GUID on demand, so damaged text stays in Value and shows up as
 * an empty ToGuid result.
 */
#include "game/core/s_guid.hpp"

#include <stdexcept>

namespace Core {

std::optional<Guid> SGuid::ToGuid() const {
    if (!Value) return std::nullopt;
    return Guid::Parse(*Value);
}

bool SGuid::SameIdentifier(const SGuid& other) const {
    auto a = ToGuid(), b = other.ToGuid();
    // Two null or unreadable values do not match here, although Equals treats two nulls as equal.
    return a && b && *a == *b;
}

int SGuid::CompareTo(const std::any& value) const {
    if (!value.has_value()) return 1;
    if (const auto* g = std::any_cast<SGuid>(&value)) return CompareTo(*g);
    throw std::invalid_argument("Must be SerializableGuid");
}

std::string SGuid::ToString() const {
    if (!Value) return {};
    auto g = Guid::Parse(*Value);
    return g ? g->ToString() : *Value;
}

nlohmann::ordered_json ToJson(const SGuid& g) {
    nlohmann::ordered_json j;
    to_json(j, g);
    return j;
}

SGuid SGuidFromJson(const nlohmann::ordered_json& j) {
    SGuid g;
    from_json(j, g);
    return g;
}

}  // namespace Core
