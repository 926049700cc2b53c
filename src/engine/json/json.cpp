/*
 * Parses, prints and reads JSON while turning the library's exceptions into plain results.
 * ParseJson checks nesting before the recursive work starts, and Dump walks the document with its
 * own writer so that floats keep a decimal point. The named readers go through ReadMember, which
 * finds the member and picks the ReadValue overload for the output type. Those overloads check
 * type and range first and assign last, so a refused value leaves the caller's default in place.
 */
#include "engine/json/json.hpp"

#include <charconv>
#include <cmath>
#include <limits>

namespace engine {
namespace {

// Nesting depth of `text`, counting brackets outside strings; stops counting once `limit` is passed.
int NestingDepth(std::string_view text, int limit) {
    // "[[1]]" gives 2 and "\"[[\"" gives 0, since brackets inside a string are skipped. The kinds
    // of bracket are not matched, and stray closing ones can push the depth below zero; the parser
    // refuses such text afterwards.
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (char c : text) {
        if (inString) {
            // Exactly one character after a backslash is skipped, so \" does not end the string,
            // while in \\" the second backslash is used up and the quote does.
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"')
            inString = true;
        else if (c == '[' || c == '{') {
            if (++depth > deepest) deepest = depth;
            if (deepest > limit) break;
        } else if (c == ']' || c == '}')
            --depth;
    }
    return deepest;
}

template <typename Int>
bool ReadInteger(const Json& value, Int& out) {
    using Limits = std::numeric_limits<Int>;
    // This test has to come first, because the library's is_number_integer is also true for
    // unsigned values, and a huge one read as signed would turn negative. For int, 3000000000 is
    // above 2147483647 and is refused.
    if (value.is_number_unsigned()) {
        auto v = value.get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(Limits::max())) return false;
        out = static_cast<Int>(v);
        return true;
    }
    if (value.is_number_integer()) {
        auto v = value.get<std::int64_t>();
        if (v < static_cast<std::int64_t>(Limits::min()) || v > static_cast<std::int64_t>(Limits::max())) return false;
        out = static_cast<Int>(v);
        return true;
    }
    if (value.is_number_float()) {
        // A float holds every whole number it can represent exactly below 2^24 and only some above; the
        // bounds are powers of two, so the comparisons themselves are exact.
        double v = value.get<float>();
        // 3.0 passes and becomes 3; 2.5 differs from its truncated value and is refused.
        if (!std::isfinite(v) || std::trunc(v) != v) return false;
        // The upper bound is -min(), excluded, instead of max(): for 64 bits max() is not a double
        // and would round up to 2^63, letting through a value whose cast overflows.
        if (v < static_cast<double>(Limits::min()) || v >= -static_cast<double>(Limits::min())) return false;
        out = static_cast<Int>(v);
        return true;
    }
    return false;
}

template <typename T>
bool ReadMember(const Json& obj, const char* key, T& out) {
    // A null object counts as one without members, so a whole missing section keeps its defaults.
    // A member that is present but null is different: FindMember returns it and ReadValue refuses
    // it.
    if (obj.is_null()) return true;
    if (!obj.is_object()) return false;
    const Json* member = FindMember(obj, key);
    return member == nullptr || ReadValue(*member, out);
}

// Shortest text that reads back as the same float, always with a decimal point: 100 -> 100.0,
// 0.1 -> 0.1, 1e-7 -> 1.0e-07, 1e20 -> 1.0e+20. Fixed notation in the range where it stays short.
void WriteFloat(float value, std::string& out) {
    // JSON has no notation for infinity or NaN. The null written here is refused by the float
    // reader, so the reader's default survives.
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    char buffer[64];
    float magnitude = std::fabs(value);
    bool fixed = magnitude == 0.f || (magnitude >= 1e-5f && magnitude < 1e16f);
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value,
                                   fixed ? std::chars_format::fixed : std::chars_format::scientific);
    (void)ec;  // the buffer holds the longest float in either notation
    std::string_view text(buffer, end - buffer);
    // "0.1" and "1.5e-07" already have a point and go out unchanged. "1e+20" is split at the 'e'
    // into "1", ".0" and "e+20", and "100" gets ".0" at its end. Without the point, 100 would read
    // back as an integer.
    if (text.find('.') != std::string_view::npos) {
        out += text;
    } else if (auto e = text.find('e'); e != std::string_view::npos) {
        out += text.substr(0, e);
        out += ".0";
        out += text.substr(e);
    } else {
        out += text;
        out += ".0";
    }
}

void WriteString(const std::string& text, std::string& out) {
    // The library's own escaping, with bytes that are not UTF-8 replaced rather than thrown on.
    out += Json(text).dump(-1, ' ', false, nlohmann::detail::error_handler_t::replace);
}

void Write(const Json& json, std::string& out) {
    using Type = Json::value_t;
    switch (json.type()) {
        case Type::object: {
            out += '{';
            bool first = true;
            // The iterator form is needed to reach the keys, which come out in the order they were
            // inserted.
            for (auto it = json.begin(); it != json.end(); ++it) {
                if (!first) out += ',';
                first = false;
                WriteString(it.key(), out);
                out += ':';
                Write(it.value(), out);
            }
            out += '}';
            break;
        }
        case Type::array: {
            out += '[';
            bool first = true;
            for (const Json& element : json) {
                if (!first) out += ',';
                first = false;
                Write(element, out);
            }
            out += ']';
            break;
        }
        case Type::string:
            WriteString(json.get_ref<const std::string&>(), out);
            break;
        case Type::boolean:
            out += json.get<bool>() ? "true" : "false";
            break;
        case Type::number_integer:
            out += std::to_string(json.get<std::int64_t>());
            break;
        case Type::number_unsigned:
            out += std::to_string(json.get<std::uint64_t>());
            break;
        case Type::number_float:
            WriteFloat(json.get<float>(), out);
            break;
        case Type::null:
        case Type::binary:  // never part of a record
        case Type::discarded:
            out += "null";
            break;
    }
}

}  // namespace

std::optional<Json> ParseJson(std::string_view text, std::string* error) {
    // This must run before the parse and before Write, which calls itself once per level and would
    // use up the stack on very deep input.
    if (NestingDepth(text, kMaxJsonDepth) > kMaxJsonDepth) {
        if (error) *error = "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
        return std::nullopt;
    }
    try {
        return Json::parse(text.begin(), text.end());
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return std::nullopt;
    }
}

std::string Dump(const Json& json) {
    try {
        // The text is built in a local string, so a failure halfway gives an empty result and not
        // half a document.
        std::string out;
        Write(json, out);
        return out;
    } catch (const std::exception&) {
        // Only allocation can fail once invalid UTF-8 is replaced; an empty text reads back as no record.
        return {};
    }
}

bool ReadValue(const Json& value, float& out) {
    if (!value.is_number()) return false;
    // Integers are accepted too: 3 becomes 3.0, and whole numbers beyond 2^24 may be rounded to
    // the nearest float.
    float v = value.get<float>();
    if (!std::isfinite(v)) return false;
    out = v;
    return true;
}

bool ReadValue(const Json& value, int& out) { return ReadInteger(value, out); }
bool ReadValue(const Json& value, std::int64_t& out) { return ReadInteger(value, out); }

bool ReadValue(const Json& value, bool& out) {
    if (!value.is_boolean()) return false;
    out = value.get<bool>();
    return true;
}

bool ReadValue(const Json& value, std::string& out) {
    if (!value.is_string()) return false;
    out = value.get_ref<const std::string&>();
    return true;
}

bool ReadValue(const Json& value, Vec2Int& out) {
    if (!value.is_object()) return false;
    // Works on a copy so that a bad y also undoes x: {"x": 1, "y": "a"} leaves both components as
    // they were.
    Vec2Int v = out;
    if (!ReadInt(value, "x", v.x) || !ReadInt(value, "y", v.y)) return false;
    out = v;
    return true;
}

// The pointer leads into obj, so it is valid only while obj lives and is not changed. The search
// goes through the members one by one, as the ordered object type has no index.
const Json* FindMember(const Json& obj, const char* key) {
    if (!obj.is_object()) return nullptr;
    auto it = obj.find(key);
    return it == obj.end() ? nullptr : &*it;
}

// These named forms keep the ReadMember template private to this file.
bool ReadFloat(const Json& obj, const char* key, float& out) { return ReadMember(obj, key, out); }
bool ReadInt(const Json& obj, const char* key, int& out) { return ReadMember(obj, key, out); }
bool ReadInt64(const Json& obj, const char* key, std::int64_t& out) { return ReadMember(obj, key, out); }
bool ReadBool(const Json& obj, const char* key, bool& out) { return ReadMember(obj, key, out); }
bool ReadString(const Json& obj, const char* key, std::string& out) { return ReadMember(obj, key, out); }
bool ReadVec2Int(const Json& obj, const char* key, Vec2Int& out) { return ReadMember(obj, key, out); }

}  // namespace engine
