// The serialisable identifier of a placed garage part: a GUID kept as its text.
#pragma once
#include <any>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "game/core/guid.hpp"

namespace Core {

class SGuid {
public:
    // The GUID's 36-character text; null for an empty identifier. The whole stored form of the type.
    std::optional<std::string> Value;

    SGuid() = default;
    explicit SGuid(std::string value) : Value(std::move(value)) {}

    static SGuid FromGuid(const Guid& guid) { return SGuid(guid.ToString()); }
    static SGuid NewGuid() { return FromGuid(Guid::NewRandom()); }
    // Nothing when the value is null or not a GUID.
    std::optional<Guid> ToGuid() const;

    bool HasValue() const { return Value.has_value(); }

    // Ordinal equality of the texts; two null values are equal.
    bool Equals(const SGuid& other) const { return Value == other.Value; }
    bool operator==(const SGuid& other) const { return Equals(other); }
    // True when both texts are GUIDs of the same 128-bit value, whatever their case or braces.
    bool SameIdentifier(const SGuid& other) const;

    // 0 when the texts are equal, 1 otherwise: an equality test, not an order.
    int CompareTo(const SGuid& other) const { return Equals(other) ? 0 : 1; }
    // 1 for an empty `value`; as above for an SGuid; throws std::invalid_argument for anything else.
    int CompareTo(const std::any& value) const;

    // 0 for a null value.
    size_t GetHashCode() const { return Value ? std::hash<std::string>{}(*Value) : 0; }

    // The empty text for a null value; otherwise the GUID in its normalised 36-character form. A value that is
    // not a GUID (damaged stored data) is returned as it is rather than failing.
    std::string ToString() const;
};

// Stored as {"Value":"..."}, with null for an empty identifier.
template <typename BasicJson>
void to_json(BasicJson& j, const SGuid& g) {
    j = BasicJson::object();
    if (g.Value)
        j["Value"] = *g.Value;
    else
        j["Value"] = nullptr;
}

// Tolerant of damaged data: anything but an object with a string "Value" reads as an empty identifier.
template <typename BasicJson>
void from_json(const BasicJson& j, SGuid& g) {
    g = SGuid{};
    if (!j.is_object()) return;
    auto it = j.find("Value");
    if (it != j.end() && it->is_string()) g.Value = it->template get<std::string>();
}

nlohmann::ordered_json ToJson(const SGuid& g);
SGuid SGuidFromJson(const nlohmann::ordered_json& j);

}  // namespace Core

template <>
struct std::hash<Core::SGuid> {
    size_t operator()(const Core::SGuid& g) const noexcept { return g.GetHashCode(); }
};
