/*
 * Creates, reads and writes 16-byte identifiers. Parse strips white space and one matching pair of
 * brackets, then packs two hex digits into each byte; ToString does the reverse, so its output
 * parses back to an equal value.
 */
#include "game/core/guid.hpp"

#include <uuid/uuid.h>

namespace Core {

namespace {
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }
}  // namespace

Guid Guid::NewRandom() {
    uuid_t raw;
    uuid_generate_random(raw);
    Guid g;
    for (size_t i = 0; i < g.Bytes.size(); ++i) g.Bytes[i] = raw[i];
    return g;
}

std::optional<Guid> Guid::Parse(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    // 38 is the grouped 36 characters plus two brackets; a mismatched pair stays at 38 and fails
    // the length check.
    if (text.size() == 38 &&
        ((text.front() == '{' && text.back() == '}') || (text.front() == '(' && text.back() == ')')))
        text = text.substr(1, 36);
    const bool grouped = text.size() == 36;
    if (!grouped && text.size() != 32) return std::nullopt;

    Guid g;
    size_t digit = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        // With these four hyphens skipped, 32 digits remain, so digit / 2 stays within 0 to 15.
        if (grouped && (i == 8 || i == 13 || i == 18 || i == 23)) {
            if (text[i] != '-') return std::nullopt;
            continue;
        }
        int v = HexValue(text[i]);
        if (v < 0) return std::nullopt;
        // The even digit sets the high half: "a7" stores 0xa0, then 0xa0 | 7 = 0xa7.
        g.Bytes[digit / 2] = uint8_t(digit % 2 == 0 ? v << 4 : g.Bytes[digit / 2] | v);
        ++digit;
    }
    return g;
}

std::string Guid::ToString() const {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string s;
    s.reserve(36);
    for (size_t i = 0; i < Bytes.size(); ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) s += '-';
        s += kHex[Bytes[i] >> 4];
        s += kHex[Bytes[i] & 0xF];
    }
    return s;
}

}  // namespace Core
