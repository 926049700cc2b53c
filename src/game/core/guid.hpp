// A 128-bit identifier with its 36-character text form.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Core {

struct Guid {
    std::array<uint8_t, 16> Bytes{};

    // A fresh random (version 4) identifier from the system's random source.
    static Guid NewRandom();
    // Accepts 32 hex digits, optionally as 8-4-4-4-12 groups, optionally in braces or parentheses, any case,
    // surrounded by white space; anything else gives nothing.
    static std::optional<Guid> Parse(std::string_view text);
    // Lower-case 8-4-4-4-12 groups, no braces.
    std::string ToString() const;

    bool operator==(const Guid&) const = default;
};

}  // namespace Core
