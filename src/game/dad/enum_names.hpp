// Name tables behind the enumerations' ToString and FromName functions.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace Dad::detail {

// The first entry with the value wins; a value missing from the table comes back as its number, so
// 7 gives "7".
template <typename E, size_t N>
std::string NameOf(const std::pair<E, const char*> (&table)[N], E value) {
    for (const auto& [v, name] : table)
        if (v == value) return name;
    return std::to_string(static_cast<int>(value));
}

// Names must match exactly, case included; a number written by NameOf is not parsed back.
template <typename E, size_t N>
std::optional<E> ValueOf(const std::pair<E, const char*> (&table)[N], std::string_view name) {
    for (const auto& [v, n] : table)
        if (name == n) return v;
    return std::nullopt;
}

}  // namespace Dad::detail
