/*
 * Turns a crane design into JSON text and back. Writing nests: ToText dumps the object that the
 * ToJson overloads build from the parts, springs and ropes. Reading starts in FromText, which
 * checks length, syntax and root, and goes through ReadList, which hands elements to the Read
 * overload for their type; a bad record costs only itself, but a bad list fails the whole text.
 * Each Read fills a copy and assigns it to `out` only on success. Form is checked here, not sense:
 * unknown kinds or broken links pass, and DadSaveDataChecker judges them.
 */
#include "game/storage/dad_save_data_json.hpp"

#include <fmt/format.h>

#include "engine/core/log.hpp"

namespace Storage {

namespace {

using engine::Json;

Json Vec(engine::Vec2Int v) {
    Json j = Json::object();
    j["x"] = v.x;
    j["y"] = v.y;
    return j;
}

Json Guid(const Core::SGuid& id) {
    Json j;
    Core::to_json(j, id);
    return j;
}

// `why` may be null, so callers that do not need the reason can leave it out.
void SetWhy(std::string* why, std::string text) {
    if (why) *why = std::move(text);
}

// Answers true whatever the value holds, in the form ReadArray expects of an element reader. An Id
// that is no GUID is therefore no reason to lose a part here; DadSaveDataChecker::Check gives such
// a part a new one.
bool ReadGuid(const Json& value, Core::SGuid& out) {
    Core::from_json(value, out);
    return true;
}

// A missing key leaves `out` as it was.
bool ReadGuidMember(const Json& obj, const char* key, Core::SGuid& out) {
    if (const Json* member = engine::FindMember(obj, key)) ReadGuid(*member, out);
    return true;
}

// A null text reads as an empty one: older writers stored an absent string that way.
bool ReadText(const Json& value, std::string& out) {
    if (value.is_null()) {
        out.clear();
        return true;
    }
    return engine::ReadValue(value, out);
}

template <typename E>
bool ReadEnum(const Json& obj, const char* key, E& out) {
    // Starting from the current value lets a missing key leave the field unchanged. The number is
    // not compared with the enumerators, so an unknown one passes and has to be caught later.
    int value = static_cast<int>(out);
    if (!engine::ReadInt(obj, key, value)) return false;
    out = static_cast<E>(value);
    return true;
}

// Reads one of the three lists element by element; `read(element, index)` keeps or drops each.
template <typename T, typename ReadOne>
bool ReadList(const Json& root, const char* key, std::size_t maxLength, std::vector<T>& out, std::string* why,
              ReadOne&& readOne) {
    // A missing or null list counts as empty and is no error; only a value of another type fails
    // the design.
    const Json* list = engine::FindMember(root, key);
    if (!list || list->is_null()) return true;
    if (!list->is_array()) {
        SetWhy(why, fmt::format("{} is not a list", key));
        return false;
    }
    std::size_t index = 0;
    for (const Json& element : *list) {
        // `index` also counts elements that were dropped, so the limit applies to entries looked
        // at, not entries kept. With a limit of 2400, a list of 2410 is cut by 10 with a single
        // warning.
        if (index == maxLength) {
            engine::Log::Warning("The stored design lists {} entries under {}; the {} beyond the first {} are dropped",
                                 list->size(), key, list->size() - maxLength, maxLength);
            break;
        }
        // A fresh value for each element, so fields missing from one entry take their defaults and
        // not the previous entry's values.
        T value{};
        std::string reason;
        if (readOne(element, value, &reason))
            out.push_back(std::move(value));
        else
            engine::Log::Warning("The stored design's {} entry {} is dropped: {}", key, index, reason);
        // Advances for dropped entries too, which keeps the logged number equal to the position in
        // the stored list.
        ++index;
    }
    return true;
}

}  // namespace

Json DadSaveDataJson::ToJson(const Dad::DadItem& item) {
    // These keys must match the ones Read looks up: a key renamed on one side only would read as
    // missing and silently keep its default.
    Json j = Json::object();
    j["CranePartType"] = static_cast<int>(item.CranePartType);
    j["CellPos"] = Vec(item.CellPos);
    j["Size"] = Vec(item.Size);
    j["Angle"] = item.Angle;
    j["IsMirrored"] = item.IsMirrored;
    j["Id"] = Guid(item.Id);
    j["ActionPrinciple"] = static_cast<int>(item.ActionPrinciple);
    j["MinSize"] = item.MinSize;
    j["MaxSize"] = item.MaxSize;
    j["WorkAxis"] = static_cast<int>(item.WorkAxis);
    j["Rules"] = static_cast<int>(item.Rules);
    j["CranePartCategory"] = static_cast<int>(item.CranePartCategory);
    j["Strength"] = item.Strength;
    return j;
}

Json DadSaveDataJson::ToJson(const DadSpring& spring) {
    Json j = Json::object();
    j["SpringType"] = spring.SpringType;
    Json corners = Json::array();
    for (engine::Vec2Int c : spring.Corners) corners.push_back(Vec(c));
    j["Corners"] = std::move(corners);
    // The order carries meaning, since the first Id belongs to the first corner and the second Id
    // to the second.
    Json ids = Json::array();
    for (const Core::SGuid& id : spring.ConnectDadItems) ids.push_back(Guid(id));
    j["ConnectDadItems"] = std::move(ids);
    return j;
}

Json DadSaveDataJson::ToJson(const DadRope& rope) {
    Json j = Json::object();
    j["RopeType"] = rope.RopeType;
    Json points = Json::array();
    for (engine::Vec2Int p : rope.CellPoints) points.push_back(Vec(p));
    j["CellPoints"] = std::move(points);
    Json sides = Json::array();
    for (Grid::ContactSideType s : rope.ContactSideTypes) sides.push_back(static_cast<int>(s));
    j["ContactSideTypes"] = std::move(sides);
    Json items = Json::array();
    // Point Ids are plain strings and go out as they stand, with the empty one marking a point
    // without a part; AttachToId goes through Guid instead.
    for (const std::string& id : rope.PointItems) items.push_back(id);
    j["PointItems"] = std::move(items);
    j["AttachToId"] = Guid(rope.AttachToId);
    return j;
}

Json DadSaveDataJson::ToJson(const DadSaveData& data) {
    // All three lists are written even when empty, so an empty design still stores Items, Springs
    // and Ropes as [].
    Json j = Json::object();
    Json items = Json::array();
    for (const Dad::DadItem& item : data.Items) items.push_back(ToJson(item));
    j["Items"] = std::move(items);
    Json springs = Json::array();
    for (const DadSpring& spring : data.Springs) springs.push_back(ToJson(spring));
    j["Springs"] = std::move(springs);
    Json ropes = Json::array();
    for (const DadRope& rope : data.Ropes) ropes.push_back(ToJson(rope));
    j["Ropes"] = std::move(ropes);
    return j;
}

std::string DadSaveDataJson::ToText(const DadSaveData& data) { return engine::Dump(ToJson(data)); }

bool DadSaveDataJson::Read(const Json& json, Dad::DadItem& out, std::string* why) {
    if (!json.is_object()) {
        SetWhy(why, "not an object");
        return false;
    }
    // Working on a copy gives missing fields the caller's values and leaves `out` untouched when a
    // later field fails.
    Dad::DadItem item = out;
    // The chain below stops at the first field that does not read, and that one is named in the
    // reason.
    const char* bad = nullptr;
    if (!ReadEnum(json, "CranePartType", item.CranePartType))
        bad = "CranePartType";
    else if (!engine::ReadVec2Int(json, "CellPos", item.CellPos))
        bad = "CellPos";
    else if (!engine::ReadVec2Int(json, "Size", item.Size))
        bad = "Size";
    else if (!engine::ReadInt(json, "Angle", item.Angle))
        bad = "Angle";
    else if (!engine::ReadBool(json, "IsMirrored", item.IsMirrored))
        bad = "IsMirrored";
    if (bad) {
        SetWhy(why, fmt::format("its {} does not read", bad));
        return false;
    }
    // Outside the chain because it cannot fail.
    ReadGuidMember(json, "Id", item.Id);
    // The catalogue owns the rest and overwrites it on load, so a damaged value there costs nothing.
    ReadEnum(json, "ActionPrinciple", item.ActionPrinciple);
    engine::ReadInt(json, "MinSize", item.MinSize);
    engine::ReadInt(json, "MaxSize", item.MaxSize);
    ReadEnum(json, "WorkAxis", item.WorkAxis);
    ReadEnum(json, "Rules", item.Rules);
    ReadEnum(json, "CranePartCategory", item.CranePartCategory);
    engine::ReadFloat(json, "Strength", item.Strength);
    out = std::move(item);
    return true;
}

bool DadSaveDataJson::Read(const Json& json, DadSpring& out, std::string* why) {
    if (!json.is_object()) {
        SetWhy(why, "not an object");
        return false;
    }
    DadSpring spring = out;
    const char* bad = nullptr;
    // kMaxListLength only caps the lists. A spring with three corners reads here and is refused
    // later by SpringProblem, which wants exactly two.
    if (!engine::ReadInt(json, "SpringType", spring.SpringType))
        bad = "SpringType";
    else if (!engine::ReadArray(json, "Corners", kMaxListLength, spring.Corners))
        bad = "Corners";
    else if (!engine::ReadArray(json, "ConnectDadItems", kMaxListLength, spring.ConnectDadItems, ReadGuid))
        bad = "ConnectDadItems";
    if (bad) {
        SetWhy(why, fmt::format("its {} does not read", bad));
        return false;
    }
    out = std::move(spring);
    return true;
}

bool DadSaveDataJson::Read(const Json& json, DadRope& out, std::string* why) {
    if (!json.is_object()) {
        SetWhy(why, "not an object");
        return false;
    }
    DadRope rope = out;
    // Sides are read as plain numbers and cast afterwards. Seeding the list from the current sides
    // makes a missing key give those same sides back once the enum list is cleared and refilled
    // below.
    std::vector<int> sides;
    for (Grid::ContactSideType s : rope.ContactSideTypes) sides.push_back(static_cast<int>(s));
    const char* bad = nullptr;
    if (!engine::ReadInt(json, "RopeType", rope.RopeType))
        bad = "RopeType";
    else if (!engine::ReadArray(json, "CellPoints", kMaxListLength, rope.CellPoints))
        bad = "CellPoints";
    else if (!engine::ReadArray(json, "ContactSideTypes", kMaxListLength, sides))
        bad = "ContactSideTypes";
    else if (!engine::ReadArray(json, "PointItems", kMaxListLength, rope.PointItems, ReadText))
        bad = "PointItems";
    if (bad) {
        SetWhy(why, fmt::format("its {} does not read", bad));
        return false;
    }
    rope.ContactSideTypes.clear();
    // The cast accepts any number; RopeProblem rejects those outside Left to Bottom.
    for (int s : sides) rope.ContactSideTypes.push_back(static_cast<Grid::ContactSideType>(s));
    ReadGuidMember(json, "AttachToId", rope.AttachToId);
    out = std::move(rope);
    return true;
}

std::optional<DadSaveData> DadSaveDataJson::FromText(std::string_view text, std::string* why) {
    // Checked before parsing, so an oversized text costs no parse. The limit is 4 * 1024 * 1024 =
    // 4194304 bytes, and a text of exactly that length is still accepted.
    if (text.size() > kMaxTextBytes) {
        SetWhy(why, fmt::format("the text is {} bytes long, more than {}", text.size(), kMaxTextBytes));
        return std::nullopt;
    }
    std::string error;
    std::optional<Json> json = engine::ParseJson(text, &error);
    if (!json) {
        // Falls back to a fixed reason when the parser gives none, so `why` is not left blank.
        SetWhy(why, error.empty() ? "not JSON" : error);
        return std::nullopt;
    }
    if (!json->is_object()) {
        SetWhy(why, "not a JSON object");
        return std::nullopt;
    }
    DadSaveData data;
    // Read is overloaded and cannot be passed by name to a template; each lambda picks the
    // overload for its record type.
    const auto readItem = [](const Json& j, Dad::DadItem& v, std::string* r) { return Read(j, v, r); };
    const auto readSpring = [](const Json& j, DadSpring& v, std::string* r) { return Read(j, v, r); };
    const auto readRope = [](const Json& j, DadRope& v, std::string* r) { return Read(j, v, r); };
    // Evaluation stops at the first key that is not a list, so `why` names that one, and lists
    // already read are discarded with `data`.
    if (!ReadList(*json, "Items", kMaxItems, data.Items, why, readItem) ||
        !ReadList(*json, "Springs", kMaxSprings, data.Springs, why, readSpring) ||
        !ReadList(*json, "Ropes", kMaxRopes, data.Ropes, why, readRope))
        return std::nullopt;
    return data;
}

}  // namespace Storage
