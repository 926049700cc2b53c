// JSON for stored records and designer data: a float32 document type that keeps keys in the order they
// were written, a parser that never throws, and typed readers that report bad values instead of throwing.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/math.hpp"

namespace engine {

// Records are written by hand in declaration order, so the object type keeps insertion order. Floats are
// 32-bit, so Dump prints them in their shortest form (0.1f is written 0.1, not 0.100000001490116).
using Json =
    nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool, std::int64_t, std::uint64_t, float>;

// Deeper nesting than this is refused by ParseJson: no record or catalogue needs it, and printing or
// walking a hostile document of a million nested lists would exhaust the stack.
inline constexpr int kMaxJsonDepth = 128;

// The document in `text`, or nothing when it is not valid JSON (invalid UTF-8 included) or nests deeper
// than kMaxJsonDepth. `error`, when given, receives a one-line reason for the log.
std::optional<Json> ParseJson(std::string_view text, std::string* error = nullptr);

// Compact text (no spaces or line breaks). Floats always carry a decimal point so they read back as
// floats: 100 -> 100.0, 16777216 -> 16777216.0; magnitudes from 1e16 up and below 1e-5 use an exponent
// (1.0e+20, 1.0e-07). Never throws: bytes that are not UTF-8 inside strings are replaced by U+FFFD, and
// non-finite floats are written as null. Use this rather than Json::dump, which drops the decimal point
// of large floats (1e+07) and throws on bad UTF-8.
std::string Dump(const Json& json);

// Readers of one value. They answer false, leaving `out` untouched, when the value has the wrong type,
// is out of range, or is not finite.
// Integers accept whole numbers written with a decimal point (3.0), as long as they fit.
bool ReadValue(const Json& value, float& out);
bool ReadValue(const Json& value, int& out);
bool ReadValue(const Json& value, std::int64_t& out);
bool ReadValue(const Json& value, bool& out);
bool ReadValue(const Json& value, std::string& out);
// {"x": int, "y": int}; a missing component keeps its current value.
bool ReadValue(const Json& value, Vec2Int& out);

// Readers of one member of an object. A missing member (or `obj` being null) leaves `out` untouched and
// answers true: missing keys keep their defaults. They answer false, leaving `out` untouched, when the
// member is present but unreadable, or when `obj` is neither an object nor null.
bool ReadFloat(const Json& obj, const char* key, float& out);
bool ReadInt(const Json& obj, const char* key, int& out);
bool ReadInt64(const Json& obj, const char* key, std::int64_t& out);
bool ReadBool(const Json& obj, const char* key, bool& out);
bool ReadString(const Json& obj, const char* key, std::string& out);
bool ReadVec2Int(const Json& obj, const char* key, Vec2Int& out);

// The member `key` when `obj` is an object that has it, else nullptr.
const Json* FindMember(const Json& obj, const char* key);

// Reads the array member `key` element by element with `readElement(const Json&, T&) -> bool`, each element
// starting from a default-constructed T. All or nothing: an array longer than `maxLength`, a member that
// is not an array, or one unreadable element leaves `out` untouched and answers false. A missing member
// leaves `out` untouched and answers true.
template <typename T, typename ReadElement>
bool ReadArray(const Json& obj, const char* key, std::size_t maxLength, std::vector<T>& out,
               ReadElement&& readElement) {
    if (!obj.is_null() && !obj.is_object()) return false;
    const Json* member = FindMember(obj, key);
    if (member == nullptr) return true;
    if (!member->is_array() || member->size() > maxLength) return false;
    std::vector<T> values;
    values.reserve(member->size());
    for (const Json& element : *member) {
        T value{};
        if (!readElement(element, value)) return false;
        values.push_back(std::move(value));
    }
    out = std::move(values);
    return true;
}

// The same with the ReadValue readers above (floats, ints, bools, strings, integer vectors).
template <typename T>
bool ReadArray(const Json& obj, const char* key, std::size_t maxLength, std::vector<T>& out) {
    return ReadArray(obj, key, maxLength, out, [](const Json& element, T& value) { return ReadValue(element, value); });
}

}  // namespace engine
