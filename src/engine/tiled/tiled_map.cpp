/*
 * Turns Tiled's JSON text into checked Map and Tileset values, or into an error message that says
 * where the problem lies. ParseMap reads the map's own fields, then its tilesets, sorts them by
 * first id and tests them for overlap, then reads the layers and looks up their tile ids. That
 * order matters, since the id lookup relies on sorted tilesets. The readers in the unnamed
 * namespace share one way out: they throw a Refusal, which ParseMap and ParseTilesetChecked catch
 * and store in the result's Error. Lookups on the finished structures hand out pointers into their
 * vectors.
 */
#include "engine/tiled/tiled_map.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

#include "engine/json/json.hpp"

namespace engine::tiled {

namespace {

// Larger maps than this are refused before any cell is stored: a stage is a few hundred tiles wide.
constexpr int64_t kMaxCells = 4'000'000;
// Bounds one side before the product is tested. Two sides at this limit give 10,000,000,000 cells,
// more than a 32-bit int holds, so the cell checks multiply as int64_t.
constexpr int64_t kMaxSide = 100'000;

// Raised inside this file only and turned into the result's error at the top.
struct Refusal {
    // The finished text, location included; the catch sites copy it into Error unchanged.
    std::string Message;
};

// Callers rely on this not returning: many use a pointer or value right after the check that calls
// it. The location and the complaint are joined with a colon, and an empty location leaves the
// complaint alone.
[[noreturn]] void Refuse(const std::string& where, const std::string& what) {
    throw Refusal{where.empty() ? what : where + ": " + what};
}

// Reports failure through `error`, which stays untouched on success, so callers must pass an empty
// string and test that rather than the returned text. It doesn't throw a Refusal, because the Load
// functions call it outside any try block.
std::string ReadFile(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = fmt::format("{}: cannot be opened", file.string());
        return {};
    }
    std::ostringstream s;
    s << in.rdbuf();
    if (in.bad()) error = fmt::format("{}: cannot be read", file.string());
    return s.str();
}

const Json* Member(const Json& obj, const char* key) { return FindMember(obj, key); }

// An absent member gives the fallback unless it is required, but a member that is present with the
// wrong type is refused even when optional. The other typed readers below follow the same rule.
double Number(const Json& obj, const char* key, const std::string& where, double fallback, bool required = false) {
    const Json* v = Member(obj, key);
    if (!v) {
        if (required) Refuse(where, fmt::format("'{}' is missing", key));
        return fallback;
    }
    if (!v->is_number()) Refuse(where, fmt::format("'{}' must be a number", key));
    double d = v->get<double>();
    if (!std::isfinite(d)) Refuse(where, fmt::format("'{}' must be a finite number", key));
    return d;
}

// Reads through Number, so 3.0 is accepted as 3 while 2.5 is refused. The limits are tested on the
// double, before the cast, because converting an out-of-range double to int is undefined. The
// fallback is returned without a range check.
int Int(const Json& obj, const char* key, const std::string& where, int fallback, bool required = false,
        int64_t lo = std::numeric_limits<int>::min(), int64_t hi = std::numeric_limits<int>::max()) {
    const Json* v = Member(obj, key);
    if (!v) {
        if (required) Refuse(where, fmt::format("'{}' is missing", key));
        return fallback;
    }
    double d = Number(obj, key, where, fallback);
    if (d != std::floor(d) || d < double(lo) || d > double(hi))
        Refuse(where, fmt::format("'{}' must be a whole number from {} to {}", key, lo, hi));
    return int(d);
}

// A missing optional member and one written as "" both come back empty, and callers treat the two
// alike as unset.
std::string String(const Json& obj, const char* key, const std::string& where, bool required = false) {
    const Json* v = Member(obj, key);
    if (!v) {
        if (required) Refuse(where, fmt::format("'{}' is missing", key));
        return {};
    }
    if (!v->is_string()) Refuse(where, fmt::format("'{}' must be a string", key));
    return v->get<std::string>();
}

bool Bool(const Json& obj, const char* key, const std::string& where, bool fallback) {
    const Json* v = Member(obj, key);
    if (!v) return fallback;
    if (!v->is_boolean()) Refuse(where, fmt::format("'{}' must be true or false", key));
    return v->get<bool>();
}

// Returns a reference into `obj`, or to a shared empty list when the member is absent, so callers
// can loop without a null test. The reference is good only while `obj` lives, and the static keeps
// the empty list alive after the return.
const Json& Array(const Json& obj, const char* key, const std::string& where) {
    static const Json empty = Json::array();
    const Json* v = Member(obj, key);
    if (!v) return empty;
    if (!v->is_array()) Refuse(where, fmt::format("'{}' must be a list", key));
    return *v;
}

// Keeps the flip flags in the result: 2147483653 (0x80000005) is tile 5 flipped horizontally, and
// TileRef::FromRaw separates the two later. The sign is tested before the unsigned read, so a
// negative id can't turn into a huge positive one.
uint32_t RawGid(const Json& v, const std::string& where) {
    if (!v.is_number_integer() || (v.is_number_integer() && !v.is_number_unsigned() && v.get<int64_t>() < 0))
        Refuse(where, "tile ids must be whole numbers, 0 or more");
    uint64_t u = v.get<uint64_t>();
    if (u > 0xFFFFFFFFull) Refuse(where, "a tile id does not fit in 32 bits");
    return uint32_t(u);
}

// A member of a class property: Tiled writes only the values, so the type follows the value.
Property GuessedProperty(const std::string& name, const Json& value, const std::string& where) {
    Property p;
    p.Name = name;
    // Integers are tested before numbers in general, since an integer is a number too: 3 becomes
    // an Int and 3.5 a Float. Null and lists match no branch and are refused.
    if (value.is_string()) {
        p.Type = PropertyType::String;
        p.String = value.get<std::string>();
    } else if (value.is_boolean()) {
        p.Type = PropertyType::Bool;
        p.Bool = value.get<bool>();
    } else if (value.is_number_integer()) {
        p.Type = PropertyType::Int;
        // An unsigned value above the int64_t range is clamped to its maximum instead of wrapping
        // to a negative number.
        p.Int = value.is_number_unsigned() ? int64_t(std::min<uint64_t>(value.get<uint64_t>(), INT64_MAX))
                                           : value.get<int64_t>();
        p.Float = double(p.Int);
    } else if (value.is_number()) {
        p.Type = PropertyType::Float;
        p.Float = value.get<double>();
    } else if (value.is_object()) {
        p.Type = PropertyType::Class;
        // Members that are objects recurse, so nested classes become nested Members lists.
        for (const auto& [k, v] : value.items()) p.Members.push_back(GuessedProperty(k, v, where));
    } else {
        Refuse(where, fmt::format("property '{}' has a value of no known type", name));
    }
    return p;
}

// Works on any JSON object that may carry a "properties" list: map, layer, object, tileset or
// tile. Without the list the result is empty. A property without a type is read as a string, and a
// null or missing value leaves the field at its default.
Properties ReadProperties(const Json& owner, const std::string& where) {
    Properties out;
    for (const Json& pj : Array(owner, "properties", where)) {
        if (!pj.is_object()) Refuse(where, "a property must be an object");
        Property p;
        p.Name = String(pj, "name", where, true);
        const std::string at = fmt::format("{}: property '{}'", where, p.Name);
        // Looks only at the properties read so far, which is enough to catch the second of two
        // equal names. Names are therefore unique within one list, and FindProperty has a single
        // possible answer.
        if (FindProperty(out, p.Name)) Refuse(at, "is given twice");
        std::string type = String(pj, "type", at);
        if (type.empty()) type = "string";
        const Json* value = Member(pj, "value");
        // Stands in for a missing "value", so the branches below test null alone. It is static
        // because `v` refers to it.
        static const Json null;
        const Json& v = value ? *value : null;
        auto need = [&](bool ok, const char* what) {
            if (!ok) Refuse(at, fmt::format("its value must be {}", what));
        };
        if (type == "string" || type == "file") {
            p.Type = type == "string" ? PropertyType::String : PropertyType::File;
            need(v.is_null() || v.is_string(), "text");
            if (v.is_string()) p.String = v.get<std::string>();
        } else if (type == "int" || type == "object") {
            p.Type = type == "int" ? PropertyType::Int : PropertyType::Object;
            // The bound lies below 2^53 (about 9.007e15), where a double still holds each whole
            // number exactly, so the cast to int64_t loses nothing. The is_number test must come
            // first, as the reads after it need a number.
            need(v.is_null() || (v.is_number() && std::floor(v.get<double>()) == v.get<double>() &&
                                 std::fabs(v.get<double>()) < 9.0e15),
                 "a whole number");
            if (!v.is_null()) p.Int = int64_t(v.get<double>());
            p.Float = double(p.Int);
        } else if (type == "float") {
            p.Type = PropertyType::Float;
            need(v.is_null() || (v.is_number() && std::isfinite(v.get<double>())), "a number");
            if (!v.is_null()) p.Float = v.get<double>();
        } else if (type == "bool") {
            p.Type = PropertyType::Bool;
            need(v.is_null() || v.is_boolean(), "true or false");
            if (!v.is_null()) p.Bool = v.get<bool>();
        } else if (type == "color") {
            p.Type = PropertyType::Color;
            need(v.is_null() || v.is_string(), "a colour (#AARRGGBB)");
            std::string text = v.is_string() ? v.get<std::string>() : std::string();
            p.String = text;  // empty: a colour left unset
            if (!text.empty()) {
                // Unlike text, a colour has to parse as well as have the right JSON type. The text
                // is kept in String either way, so an unset colour can be told from a transparent
                // black one.
                auto c = ParseColor(text);
                if (!c) Refuse(at, fmt::format("'{}' is not a colour (#AARRGGBB)", text));
                p.ColorValue = *c;
            }
        } else if (type == "class") {
            p.Type = PropertyType::Class;
            p.PropertyTypeName = String(pj, "propertytype", at);
            need(v.is_null() || v.is_object(), "an object of members");
            if (v.is_object())
                for (const auto& [k, mv] : v.items()) p.Members.push_back(GuessedProperty(k, mv, at));
        } else {
            Refuse(at, fmt::format("has the unknown type '{}'", type));
        }
        out.push_back(std::move(p));
    }
    return out;
}

// Builds the location used in an object's messages, such as "a.tmj: layer 'Props': object #12
// 'Crate'". It runs before the object has been checked, so it tests the types itself and never
// refuses: an unusable name is left out and an unusable id shows as "?".
std::string ObjectWhere(const std::string& layerWhere, const Json& oj) {
    std::string name = oj.is_object() && Member(oj, "name") && Member(oj, "name")->is_string()
                           ? Member(oj, "name")->get<std::string>()
                           : std::string();
    std::string id = oj.is_object() && Member(oj, "id") && Member(oj, "id")->is_number_integer()
                         ? std::to_string(Member(oj, "id")->get<int64_t>())
                         : std::string("?");
    return name.empty() ? fmt::format("{}: object #{}", layerWhere, id)
                        : fmt::format("{}: object #{} '{}'", layerWhere, id, name);
}

// Both coordinates are required in each point. An absent list gives no points, and the minimum
// count is left to the caller because it differs between polygons and polylines.
std::vector<Vec2> ReadPoints(const Json& oj, const char* key, const std::string& where) {
    std::vector<Vec2> points;
    for (const Json& pt : Array(oj, key, where)) {
        if (!pt.is_object()) Refuse(where, fmt::format("'{}' must hold points {{x, y}}", key));
        points.push_back({float(Number(pt, "x", where, 0, true)), float(Number(pt, "y", where, 0, true))});
    }
    return points;
}

// Used for the objects of object layers and for the collision shapes of tileset tiles;
// `layerWhere` is the location prefix of whichever holds them.
Object ReadObject(const Json& oj, const std::string& layerWhere) {
    const std::string where = ObjectWhere(layerWhere, oj);
    if (!oj.is_object()) Refuse(where, "must be an object");
    Object o;
    o.Id = Int(oj, "id", where, 0, false, 0);
    o.Name = String(oj, "name", where);
    o.Class = String(oj, "class", where);
    // Falls back to the older key when "class" is absent or empty, so both spellings end up in
    // Class.
    if (o.Class.empty()) o.Class = String(oj, "type", where);
    o.X = Number(oj, "x", where, 0);
    o.Y = Number(oj, "y", where, 0);
    o.Width = Number(oj, "width", where, 0);
    o.Height = Number(oj, "height", where, 0);
    o.Rotation = Number(oj, "rotation", where, 0);
    o.Visible = Bool(oj, "visible", where, true);
    if (o.Width < 0 || o.Height < 0) Refuse(where, "has a negative size");
    if (Member(oj, "template")) Refuse(where, "uses an object template; detach it in Tiled (templates are not read)");
    // The first marker that matches decides the shape, so an object with a "gid" is a tile object
    // whatever else it carries. "point" and "ellipse" count only when true, while the later ones
    // count by being present. With no marker the shape stays Rectangle, the default.
    if (Member(oj, "gid")) {
        o.Shape = ObjectShape::Tile;
        o.Tile = TileRef::FromRaw(RawGid(*Member(oj, "gid"), where));
    } else if (Bool(oj, "point", where, false)) {
        o.Shape = ObjectShape::Point;
    } else if (Bool(oj, "ellipse", where, false)) {
        o.Shape = ObjectShape::Ellipse;
    } else if (Member(oj, "polygon")) {
        o.Shape = ObjectShape::Polygon;
        o.Points = ReadPoints(oj, "polygon", where);
        if (o.Points.size() < 3) Refuse(where, "a polygon needs at least 3 points");
    } else if (Member(oj, "polyline")) {
        o.Shape = ObjectShape::Polyline;
        o.Points = ReadPoints(oj, "polyline", where);
        if (o.Points.size() < 2) Refuse(where, "a polyline needs at least 2 points");
    } else if (Member(oj, "text")) {
        o.Shape = ObjectShape::Text;
    }
    o.Props = ReadProperties(oj, where);
    return o;
}

// Base64 of little-endian 32-bit ids, as Tiled writes an uncompressed layer.
std::vector<uint32_t> DecodeBase64(const std::string& text, const std::string& where) {
    auto value = [](char c) -> int {
        if (c >= 'A' && c <= 'Z') return c - 'A';
        if (c >= 'a' && c <= 'z') return c - 'a' + 26;
        if (c >= '0' && c <= '9') return c - '0' + 52;
        if (c == '+') return 62;
        if (c == '/') return 63;
        return -1;
    };
    std::vector<uint8_t> bytes;
    // `acc` collects six bits per character and `bits` counts those not yet written out. The
    // characters A and Q stand for 0 and 16: after both, acc is 16 with 12 bits, so the byte is 16
    // >> 4 = 1 and 4 bits wait for the next character. Bits already used drift upwards and are cut
    // off by the 0xFF mask or the unsigned shift.
    uint32_t acc = 0;
    int bits = 0;
    bool padded = false;
    for (char c : text) {
        if (c == '\n' || c == '\r' || c == ' ') continue;
        if (c == '=') {
            padded = true;
            continue;
        }
        int v = value(c);
        // Once an "=" has been seen only more padding, spaces or line breaks may follow; a further
        // data character is refused.
        if (v < 0 || padded) Refuse(where, "the layer's base64 data is damaged");
        acc = (acc << 6) | uint32_t(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            bytes.push_back(uint8_t((acc >> bits) & 0xFF));
        }
    }
    if (bytes.size() % 4 != 0) Refuse(where, "the layer's base64 data is not a whole number of tile ids");
    std::vector<uint32_t> ids(bytes.size() / 4);
    // The lowest byte comes first, so the bytes 1, 2, 0, 0 make 1 + 2 * 256 = 513. Building the
    // value by shifts gives the same result whatever the machine's byte order.
    for (size_t i = 0; i < ids.size(); ++i)
        ids[i] = uint32_t(bytes[4 * i]) | uint32_t(bytes[4 * i + 1]) << 8 | uint32_t(bytes[4 * i + 2]) << 16 |
                 uint32_t(bytes[4 * i + 3]) << 24;
    return ids;
}

// The name is read first so that later messages can quote it. Fields shared by all kinds come
// next, and "type" then decides which of Data, Objects or Layers is filled; an image layer fills
// none of them.
Layer ReadLayer(const Json& lj, const std::string& fileWhere, int depth) {
    std::string where = fileWhere + ": a layer";
    if (!lj.is_object()) Refuse(where, "must be an object");
    Layer l;
    l.Name = String(lj, "name", where);
    where = fmt::format("{}: layer '{}'", fileWhere, l.Name);
    l.Id = Int(lj, "id", where, 0);
    l.Class = String(lj, "class", where);
    l.Visible = Bool(lj, "visible", where, true);
    l.Opacity = float(Number(lj, "opacity", where, 1));
    l.OffsetX = Number(lj, "offsetx", where, 0);
    l.OffsetY = Number(lj, "offsety", where, 0);
    l.Props = ReadProperties(lj, where);
    const std::string type = String(lj, "type", where, true);
    if (type == "tilelayer") {
        l.Kind = LayerKind::Tile;
        if (Member(lj, "chunks")) Refuse(where, "is an infinite layer in chunks; make the map finite in Tiled");
        l.Width = Int(lj, "width", where, 0, true, 0, kMaxSide);
        l.Height = Int(lj, "height", where, 0, true, 0, kMaxSide);
        // Tested before "data" is read, so an oversized layer is turned away before its ids are
        // stored.
        if (int64_t(l.Width) * l.Height > kMaxCells) Refuse(where, "has too many cells");
        const std::string encoding = String(lj, "encoding", where);
        const std::string compression = String(lj, "compression", where);
        const Json* data = Member(lj, "data");
        if (!data) Refuse(where, "'data' is missing");
        if (encoding.empty() || encoding == "csv") {
            if (!data->is_array()) Refuse(where, "'data' must be a list of tile ids");
            l.Data.reserve(data->size());
            for (const Json& v : *data) l.Data.push_back(RawGid(v, where));
        } else if (encoding == "base64") {
            // Compression is refused only here; with a plain list of ids the member has no effect
            // beyond having to be a string.
            if (!compression.empty())
                Refuse(where,
                       fmt::format("has {}-compressed data; save it as CSV or uncompressed base64", compression));
            if (!data->is_string()) Refuse(where, "base64 'data' must be a string");
            l.Data = DecodeBase64(data->get<std::string>(), where);
        } else {
            Refuse(where, fmt::format("has the unknown data encoding '{}'", encoding));
        }
        // Layer::At indexes Data without a bounds check and depends on this equality. A 3 x 2
        // layer must hold exactly 6 ids.
        if (l.Data.size() != size_t(l.Width) * size_t(l.Height))
            Refuse(where, fmt::format("has {} tile ids for {} x {} cells", l.Data.size(), l.Width, l.Height));
    } else if (type == "objectgroup") {
        l.Kind = LayerKind::Object;
        for (const Json& oj : Array(lj, "objects", where)) l.Objects.push_back(ReadObject(oj, where));
    } else if (type == "imagelayer") {
        l.Kind = LayerKind::Image;
    } else if (type == "group") {
        l.Kind = LayerKind::Group;
        // Limits the recursion, which also bounds the later walks over nested layers. The top
        // level is depth 0, so groups at depths 0 to 16 pass and one at depth 17 is refused.
        if (depth > 16) Refuse(where, "nests groups too deeply");
        // Passes the file's location rather than this group's, so a message about a nested layer
        // names that layer without its parents.
        for (const Json& sub : Array(lj, "layers", where)) l.Layers.push_back(ReadLayer(sub, fileWhere, depth + 1));
    } else {
        Refuse(where, fmt::format("has the unknown layer type '{}'", type));
    }
    return l;
}

// Shared by external and embedded tilesets. `firstGid` comes from the caller because it belongs to
// the map's entry, not to the tileset's own data. Image has to be read before the tile loop, where
// it decides which id rule applies.
Tileset ReadTilesetBody(const Json& tj, const std::filesystem::path& file, const std::string& where, int firstGid) {
    if (!tj.is_object()) Refuse(where, "must be an object");
    Tileset t;
    t.File = file;
    t.FirstGid = firstGid;
    t.Name = String(tj, "name", where);
    t.Class = String(tj, "class", where);
    t.TileWidth = Int(tj, "tilewidth", where, 0, true, 1, 65536);
    t.TileHeight = Int(tj, "tileheight", where, 0, true, 1, 65536);
    t.TileCount = Int(tj, "tilecount", where, 0, true, 0, 1 << 24);
    t.Columns = Int(tj, "columns", where, 0, false, 0, 1 << 24);
    t.Margin = Int(tj, "margin", where, 0, false, 0);
    t.Spacing = Int(tj, "spacing", where, 0, false, 0);
    t.Image = String(tj, "image", where);
    t.ImageWidth = Int(tj, "imagewidth", where, 0, false, 0);
    t.ImageHeight = Int(tj, "imageheight", where, 0, false, 0);
    t.Props = ReadProperties(tj, where);
    for (const Json& tile : Array(tj, "tiles", where)) {
        if (!tile.is_object()) Refuse(where, "a tile must be an object");
        TilesetTile tt;
        tt.Id = Int(tile, "id", where, 0, true, 0);
        const std::string at = fmt::format("{}: tile {}", where, tt.Id);
        // Only a tileset with one picture limits ids by its count. An image collection may have
        // gaps: two tiles with ids 0 and 5 are fine although TileCount is 2.
        if (!t.Image.empty() && tt.Id >= t.TileCount)
            Refuse(at, fmt::format("is outside the tileset's {} tiles", t.TileCount));
        // FindTile returns the first match, so a second description of the same tile would never
        // be found.
        if (t.FindTile(tt.Id)) Refuse(at, "is described twice");
        tt.Class = String(tile, "class", at);
        if (tt.Class.empty()) tt.Class = String(tile, "type", at);
        tt.Image = String(tile, "image", at);
        tt.ImageWidth = Int(tile, "imagewidth", at, 0, false, 0);
        tt.ImageHeight = Int(tile, "imageheight", at, 0, false, 0);
        tt.Props = ReadProperties(tile, at);
        if (const Json* group = Member(tile, "objectgroup")) {
            if (!group->is_object()) Refuse(at, "its collision shapes must be an object layer");
            for (const Json& oj : Array(*group, "objects", at)) tt.Collision.push_back(ReadObject(oj, at));
        }
        t.Tiles.push_back(std::move(tt));
    }
    // Without a shared picture each tile must bring its own. This also makes an empty Image a
    // dependable sign of an image collection, which Contains and IdSpan build on.
    if (t.Image.empty())
        for (const TilesetTile& tt : t.Tiles)
            if (tt.Image.empty()) Refuse(fmt::format("{}: tile {}", where, tt.Id), "has no image");
    return t;
}

// The point where a tileset's Refusal becomes an Error. ParseMap reaches it through LoadTileset
// for external tilesets, so their failures come back as results and not as exceptions.
TilesetResult ParseTilesetChecked(std::string_view text, const std::filesystem::path& file, int firstGid) {
    TilesetResult r;
    std::string why;
    auto doc = ParseJson(text, &why);
    if (!doc) {
        r.Error = fmt::format("{}: not valid JSON ({})", file.string(), why);
        return r;
    }
    try {
        r.Value = ReadTilesetBody(*doc, file, file.string(), firstGid);
    } catch (const Refusal& e) {
        r.Error = e.Message;
    }
    return r;
}

// Needs map.Tilesets complete and sorted, because TilesetOf depends on the order. Ids are compared
// with their flags removed, and 0 is skipped as an empty cell. Groups are followed by recursion.
void CheckTileIds(const Map& map, const Layer& layer, const std::string& fileWhere) {
    const std::string where = fmt::format("{}: layer '{}'", fileWhere, layer.Name);
    if (layer.Kind == LayerKind::Tile) {
        for (int y = 0; y < layer.Height; ++y)
            for (int x = 0; x < layer.Width; ++x) {
                TileRef t = layer.At(x, y);
                if (!t.Empty() && !map.TilesetOf(t.Gid))
                    Refuse(where, fmt::format("cell ({}, {}) has tile id {}, which no tileset holds", x, y, t.Gid));
            }
    }
    for (const Object& o : layer.Objects)
        if (o.Shape == ObjectShape::Tile && !o.Tile.Empty() && !map.TilesetOf(o.Tile.Gid))
            Refuse(fmt::format("{}: object {}", where, o.Describe()),
                   fmt::format("has tile id {}, which no tileset holds", o.Tile.Gid));
    for (const Layer& sub : layer.Layers) CheckTileIds(map, sub, fileWhere);
}

// Searches depth first: a layer's own objects, then its sublayers, then the next layer. If an id
// occurs twice, the first in that order wins.
const Object* FindIn(const std::vector<Layer>& layers, int id) {
    for (const Layer& l : layers) {
        for (const Object& o : l.Objects)
            if (o.Id == id) return &o;
        if (const Object* o = FindIn(l.Layers, id)) return o;
    }
    return nullptr;
}

}  // namespace

// The pointer refers into `properties` and is lost when that vector grows or goes away. Names are
// compared exactly, case included.
const Property* FindProperty(const Properties& properties, std::string_view name) {
    for (const Property& p : properties)
        if (p.Name == name) return &p;
    return nullptr;
}

// The switch has no default, so a compiler can warn when a new shape is not listed. The return
// after it covers a value outside the enum.
std::string_view ShapeName(ObjectShape shape) {
    switch (shape) {
        case ObjectShape::Rectangle:
            return "rectangle";
        case ObjectShape::Ellipse:
            return "ellipse";
        case ObjectShape::Point:
            return "point";
        case ObjectShape::Polygon:
            return "polygon";
        case ObjectShape::Polyline:
            return "polyline";
        case ObjectShape::Tile:
            return "tile";
        case ObjectShape::Text:
            return "text";
    }
    return "shape";
}

// Empty parts are left out, so an object with neither name nor class is just "#12".
std::string Object::Describe() const {
    std::string s = fmt::format("#{}", Id);
    if (!Name.empty()) s += fmt::format(" '{}'", Name);
    if (!Class.empty()) s += fmt::format(" ({})", Class);
    return s;
}

// `localId` counts from 0 within the tileset. Only tiles described in the file are listed, so
// nullptr doesn't mean that a picture tileset lacks the tile.
const TilesetTile* Tileset::FindTile(int localId) const {
    for (const TilesetTile& t : Tiles)
        if (t.Id == localId) return &t;
    return nullptr;
}

bool Tileset::Contains(uint32_t gid) const {
    // Must come before the subtraction, which is unsigned: with FirstGid 10, id 9 would wrap round
    // to 4294967295.
    if (gid < uint32_t(FirstGid)) return false;
    uint32_t local = gid - uint32_t(FirstGid);
    // A collection holds just the ids it lists, so gaps give false. The bound is tested first to
    // keep the cast to int in range.
    if (Image.empty()) return local < (1u << 24) && FindTile(int(local)) != nullptr;
    return local < uint32_t(TileCount);
}

// For a collection this is the highest local id plus one, gaps included: ids 0 and 5 span 6,
// though there are two tiles. A collection without tiles spans 0.
uint32_t Tileset::IdSpan() const {
    if (!Image.empty()) return uint32_t(TileCount);
    uint32_t span = 0;
    for (const TilesetTile& t : Tiles) span = std::max(span, uint32_t(t.Id) + 1);
    return span;
}

// Takes the last tileset that starts at or before `gid`, which is right only while Tilesets is
// sorted by FirstGid. With starts 1 and 101, id 150 picks the second. If the first has 64 tiles,
// id 100 picks the first, but its local id 99 is outside, so the answer is nullptr.
const Tileset* Map::TilesetOf(uint32_t gid) const {
    const Tileset* found = nullptr;
    for (const Tileset& t : Tilesets)
        if (gid >= uint32_t(t.FirstGid)) found = &t;
    return found && found->Contains(gid) ? found : nullptr;
}

// 0 means "no object" in an object property, and it is also the Id of an object saved without one,
// so it is never looked up.
const Object* Map::FindObject(int id) const { return id == 0 ? nullptr : FindIn(Layers, id); }

// Eight digits fill the 32 bits exactly, alpha on top: "#80FF0000" gives alpha 128 and red 255.
// Six digits leave the top byte empty, so alpha is set to 255, fully opaque. Digits may be upper
// or lower case.
std::optional<Color> ParseColor(std::string_view text) {
    if (!text.empty() && text[0] == '#') text.remove_prefix(1);
    if (text.size() != 6 && text.size() != 8) return std::nullopt;
    uint32_t v = 0;
    for (char c : text) {
        int d = c >= '0' && c <= '9'   ? c - '0'
                : c >= 'a' && c <= 'f' ? c - 'a' + 10
                : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                       : -1;
        if (d < 0) return std::nullopt;
        v = v * 16 + uint32_t(d);
    }
    int a = 255;
    if (text.size() == 8) a = int(v >> 24);
    return Color::FromRgb8(int((v >> 16) & 0xFF), int((v >> 8) & 0xFF), int(v & 0xFF), a);
}

TilesetResult ParseTileset(std::string_view text, const std::filesystem::path& file, int firstGid) {
    return ParseTilesetChecked(text, file, firstGid);
}

TilesetResult LoadTileset(const std::filesystem::path& file, int firstGid) {
    TilesetResult r;
    std::string text = ReadFile(file, r.Error);
    // The error decides, not the text, so an empty file still goes on to the JSON parser.
    if (!r.Error.empty()) return r;
    return ParseTilesetChecked(text, file, firstGid);
}

MapResult ParseMap(std::string_view text, const std::filesystem::path& file) {
    MapResult r;
    const std::string where = file.string();
    std::string why;
    auto doc = ParseJson(text, &why);
    if (!doc) {
        r.Error = fmt::format("{}: not valid JSON ({})", where, why);
        return r;
    }
    try {
        const Json& mj = *doc;
        if (!mj.is_object()) Refuse(where, "is not a map (a JSON object)");
        // String gives "" when "type" is missing, so a JSON object without it is refused here too.
        if (String(mj, "type", where) != "map") Refuse(where, "is not a Tiled map (\"type\": \"map\")");
        Map m;
        m.File = file;
        m.Class = String(mj, "class", where);
        m.Orientation = String(mj, "orientation", where);
        if (m.Orientation != "orthogonal")
            Refuse(where, fmt::format("is '{}'; only orthogonal maps are read", m.Orientation));
        if (Bool(mj, "infinite", where, false))
            Refuse(where, "is infinite; make it finite in Tiled (Map > Map Properties)");
        m.Width = Int(mj, "width", where, 0, true, 1, kMaxSide);
        m.Height = Int(mj, "height", where, 0, true, 1, kMaxSide);
        if (int64_t(m.Width) * m.Height > kMaxCells) Refuse(where, "has too many cells");
        m.TileWidth = Int(mj, "tilewidth", where, 0, true, 1, 65536);
        m.TileHeight = Int(mj, "tileheight", where, 0, true, 1, 65536);
        std::string bg = String(mj, "backgroundcolor", where);
        if (!bg.empty()) {
            m.BackgroundColor = ParseColor(bg);
            if (!m.BackgroundColor) Refuse(where, fmt::format("the background colour '{}' is not a colour", bg));
        }
        m.Props = ReadProperties(mj, where + ": map properties");
        for (const Json& tj : Array(mj, "tilesets", where)) {
            const std::string at = where + ": a tileset";
            if (!tj.is_object()) Refuse(at, "must be an object");
            // The upper limit, 268435455, is the largest id that leaves the flag bits clear. The
            // lower limit of 1 keeps 0 free for empty cells and makes the later casts to uint32_t
            // exact.
            int firstGid = Int(tj, "firstgid", at, 0, true, 1, int64_t(~kFlagMask));
            std::string source = String(tj, "source", at);
            if (!source.empty()) {
                // The source is taken relative to the map's folder, not the working directory; an
                // absolute source replaces the folder altogether.
                std::filesystem::path path = file.parent_path() / source;
                if (path.extension() != ".tsj" && path.extension() != ".json")
                    Refuse(at, fmt::format("'{}' is not a JSON tileset (.tsj); export it as JSON", source));
                auto ts = LoadTileset(path, firstGid);
                // LoadTileset reports by result, so its error is raised again here with the map
                // and the source added in front.
                if (!ts.Value) Refuse(where, fmt::format("tileset '{}': {}", source, ts.Error));
                m.Tilesets.push_back(std::move(*ts.Value));
            } else {
                m.Tilesets.push_back(ReadTilesetBody(
                    tj, file, fmt::format("{}: tileset '{}'", where, String(tj, "name", at)), firstGid));
            }
        }
        // The overlap test below and each call of TilesetOf depend on this order, and the order in
        // the file isn't relied on.
        std::sort(m.Tilesets.begin(), m.Tilesets.end(),
                  [](const Tileset& a, const Tileset& b) { return a.FirstGid < b.FirstGid; });
        // Comparing neighbours is enough once the list is sorted. A tileset from 1 with 100 ids
        // ends before 101, so a next start of 101 passes and 100 is refused. The sum fits in 32
        // bits, as FirstGid stays below 2^28 and a span is at most 2^31.
        for (size_t i = 1; i < m.Tilesets.size(); ++i)
            if (uint32_t(m.Tilesets[i - 1].FirstGid) + m.Tilesets[i - 1].IdSpan() > uint32_t(m.Tilesets[i].FirstGid))
                Refuse(where, fmt::format("tilesets '{}' and '{}' share tile ids", m.Tilesets[i - 1].Name,
                                          m.Tilesets[i].Name));
        for (const Json& lj : Array(mj, "layers", where)) m.Layers.push_back(ReadLayer(lj, where, 0));
        for (const Layer& l : m.Layers) CheckTileIds(m, l, where);
        // Set last, so a refusal at any earlier step leaves Value empty and no half-read map gets
        // out.
        r.Value = std::move(m);
    } catch (const Refusal& e) {
        r.Error = e.Message;
    }
    return r;
}

// The path is passed on with the text, because ParseMap needs it for messages and for finding
// external tilesets.
MapResult LoadMap(const std::filesystem::path& file) {
    MapResult r;
    std::string text = ReadFile(file, r.Error);
    if (!r.Error.empty()) return r;
    return ParseMap(text, file);
}

}  // namespace engine::tiled
