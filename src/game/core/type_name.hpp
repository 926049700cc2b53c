// Readable names of classes and values for developer log lines.
#pragma once
#include <fmt/format.h>

#include <concepts>
#include <string>
#include <type_traits>
#include <typeinfo>

namespace Core {

// The class name without its namespaces ("MinMaxFloat", not "Core::MinMaxFloat").
std::string TypeName(const std::type_info& type);

template <typename T>
std::string TypeName() {
    return TypeName(typeid(T));
}

// The text of a value for a log line: a `ToString(value)` found next to its type wins (enumerations give their
// enumerator names that way), then anything fmt can print; enumerations without names print their number.
template <typename T>
std::string NameOf(const T& value) {
    if constexpr (requires {
                      { ToString(value) } -> std::convertible_to<std::string>;
                  }) {
        return std::string(ToString(value));
    } else if constexpr (std::is_enum_v<T>) {
        return fmt::format("{}", static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (fmt::is_formattable<T>::value) {
        return fmt::format("{}", value);
    } else if constexpr (requires {
                             { value.ToString() } -> std::convertible_to<std::string>;
                         }) {
        return std::string(value.ToString());
    } else {
        return TypeName<T>();
    }
}

}  // namespace Core
