// The stored text form of a crane design: one compact JSON object, every record listing all of its fields in
// declaration order under their own names. Reading is tolerant: missing keys keep their defaults, unknown keys
// are ignored, and a part, spring or rope that does not read is dropped with a warning instead of costing the
// player the whole design.
#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "engine/json/json.hpp"
#include "game/storage/dad_save_data.hpp"

namespace Storage {

class DadSaveDataJson {
public:
    // Far more than fit on the grid; a longer list is damaged data, and its excess is dropped.
    static constexpr std::size_t kMaxItems = 2400;
    static constexpr std::size_t kMaxSprings = 2400;
    static constexpr std::size_t kMaxRopes = 2400;
    // Points of one rope, and the length of any other list inside a record.
    static constexpr std::size_t kMaxListLength = 4096;
    // A stored design this long is not one the garage wrote.
    static constexpr std::size_t kMaxTextBytes = 4u * 1024u * 1024u;

    static engine::Json ToJson(const Dad::DadItem& item);
    static engine::Json ToJson(const DadSpring& spring);
    static engine::Json ToJson(const DadRope& rope);
    static engine::Json ToJson(const DadSaveData& data);
    // The compact text, as stored under "DadStorage".
    static std::string ToText(const DadSaveData& data);

    // False, with the reason in `why`, when `json` is not an object or a field the garage stores is present but
    // unreadable. Missing fields keep the values `out` already has.
    static bool Read(const engine::Json& json, Dad::DadItem& out, std::string* why = nullptr);
    static bool Read(const engine::Json& json, DadSpring& out, std::string* why = nullptr);
    static bool Read(const engine::Json& json, DadRope& out, std::string* why = nullptr);

    // The design in `text`, or nothing (with the reason in `why`) when the text is not a JSON object, is too long,
    // or holds Items, Springs or Ropes that are not lists. Elements that do not read are dropped, each with a
    // warning; lists beyond their limits are cut, with one warning each.
    static std::optional<DadSaveData> FromText(std::string_view text, std::string* why = nullptr);
};

}  // namespace Storage
