/*
 * Turns a parsed Tiled map into a StageLayout in world units, or into one message saying what is
 * wrong and where. Tile layers are read first, since switches and hills look up grounds by name,
 * then the objects, and last the references between objects, which may point at ones read later.
 * Property sets go through Props, which refuses unknown, mistyped and absent required keys before
 * a value is used. The first problem throws a Refusal that unwinds to ReadStageMap, so a layout
 * comes back complete or not at all.
 */
#include "game/stage/stage_map_reader.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "game/core/guid.hpp"

namespace Stage {

namespace tiled = engine::tiled;

namespace {

// Carries the message from the deepest check out to ReadStageMap, which catches this type alone.
// It is no std::exception, and other failures such as std::bad_alloc pass through there.
struct Refusal {
    std::string Message;
};

// Callers rely on this not returning: after `if (!x) Refuse(...)` they use x without an else
// branch, as ReadGround does with its tileset and tile.
[[noreturn]] void Refuse(const std::string& where, const std::string& what) { throw Refusal{where + ": " + what}; }

// The property types a field can ask for. Files have no entry of their own, as Fits lets them pass
// as String.
enum class Kind { String, Int, Float, Bool, Color, Object };

const char* KindName(Kind k) {
    switch (k) {
        case Kind::String:
            return "string";
        case Kind::Int:
            return "int";
        case Kind::Float:
            return "float";
        case Kind::Bool:
            return "bool";
        case Kind::Color:
            return "color";
        case Kind::Object:
            return "object";
    }
    // Reached only by a value outside the enum, as the switch covers each enumerator.
    return "?";
}

// One property that a map, layer or object may carry. Name is not copied, so it must outlive the
// Props using it; the string literals passed here last for the whole run.
struct Field {
    const char* Name;
    Kind Type;
    bool Required = false;
};

// The properties of one map, layer or object, checked against what its class knows.
class Props {
public:
    // Does the whole check up front: each property present must be known and of a fitting type,
    // then each required field must be present. The getters count on this and read a value without
    // looking at its type. An empty field list therefore refuses any property at all. The
    // arguments have been moved from by the time the body runs, so it reads the members. The
    // property list is only referenced and must outlive this object.
    Props(const tiled::Properties& props, std::string where, std::vector<Field> fields)
        : _props(props), _where(std::move(where)), _fields(std::move(fields)) {
        for (const tiled::Property& p : _props) {
            const Field* f = Find(p.Name);
            if (!f) {
                std::string known;
                for (const Field& k : _fields) known += (known.empty() ? "" : ", ") + std::string(k.Name);
                Refuse(_where, fmt::format("has the unknown property '{}' (known: {})", p.Name,
                                           known.empty() ? "none" : known));
            }
            if (!Fits(p.Type, f->Type))
                Refuse(_where, fmt::format("property '{}' must be of type {}", p.Name, KindName(f->Type)));
        }
        for (const Field& f : _fields)
            if (f.Required && !tiled::FindProperty(_props, f.Name))
                Refuse(_where, fmt::format("misses the required property '{}' ({})", f.Name, KindName(f.Type)));
    }

    // The fallback is for an absent property only; one that is present but empty comes back empty,
    // so callers for which that is wrong test for it themselves.
    std::string Str(const char* name, std::string fallback = {}) const {
        const tiled::Property* p = tiled::FindProperty(_props, name);
        return p ? p->String : fallback;
    }
    // The bounds are tested before the cast, since narrowing would quietly change the number:
    // 4294967297 would turn into 1.
    int Int(const char* name, int fallback) const {
        const tiled::Property* p = tiled::FindProperty(_props, name);
        if (!p) return fallback;
        if (p->Int < INT32_MIN || p->Int > INT32_MAX) Refuse(_where, fmt::format("property '{}' is too large", name));
        return int(p->Int);
    }
    // Refuses magnitudes above 1e9 on either side of zero before narrowing to float; exactly 1e9
    // passes.
    float Float(const char* name, float fallback) const {
        const tiled::Property* p = tiled::FindProperty(_props, name);
        if (!p) return fallback;
        if (std::fabs(p->Float) > 1e9) Refuse(_where, fmt::format("property '{}' is out of range", name));
        return float(p->Float);
    }
    bool Bool(const char* name, bool fallback) const {
        const tiled::Property* p = tiled::FindProperty(_props, name);
        return p ? p->Bool : fallback;
    }
    engine::Color Color(const char* name, engine::Color fallback) const {
        const tiled::Property* p = tiled::FindProperty(_props, name);
        return p && !p->String.empty() ? p->ColorValue : fallback;  // Tiled writes "" for a colour left unset
    }
    // 0 means no object: the property is absent, or it holds Tiled's own value for none. A caller
    // that must tell the two apart asks Has as well, as the door does.
    int Object(const char* name) const {
        const tiled::Property* p = tiled::FindProperty(_props, name);
        return p ? int(p->Int) : 0;
    }
    bool Has(const char* name) const { return tiled::FindProperty(_props, name) != nullptr; }
    const std::string& Where() const { return _where; }

private:
    const Field* Find(const std::string& name) const {
        for (const Field& f : _fields)
            if (name == f.Name) return &f;
        return nullptr;
    }
    // A whole number typed as int is a fine float; files are paths, read as strings.
    static bool Fits(tiled::PropertyType t, Kind k) {
        switch (k) {
            case Kind::String:
                return t == tiled::PropertyType::String || t == tiled::PropertyType::File;
            case Kind::Int:
                return t == tiled::PropertyType::Int;
            case Kind::Float:
                return t == tiled::PropertyType::Float || t == tiled::PropertyType::Int;
            case Kind::Bool:
                return t == tiled::PropertyType::Bool;
            case Kind::Color:
                return t == tiled::PropertyType::Color;
            case Kind::Object:
                return t == tiled::PropertyType::Object;
        }
        return false;
    }
    const tiled::Properties& _props;
    std::string _where;
    std::vector<Field> _fields;
};

// Splits at commas and trims spaces and tabs, keeping empty pieces: "A, B," gives "A", "B" and "".
// They are kept so that Checked can refuse a stray comma. An empty text gives one empty piece, not
// an empty list.
std::vector<std::string> SplitList(const std::string& text) {
    std::vector<std::string> out;
    std::string cur;
    auto flush = [&] {
        size_t a = cur.find_first_not_of(" \t"), b = cur.find_last_not_of(" \t");
        // A blank piece has no first non-blank character, and substr from npos would throw, so it
        // becomes an empty string.
        out.push_back(a == std::string::npos ? std::string() : cur.substr(a, b - a + 1));
        cur.clear();
    };
    for (char c : text) {
        if (c == ',')
            flush();
        else
            cur += c;
    }
    // The last piece has no comma after it, so it is flushed here.
    flush();
    return out;
}

// Keeps references to the map and the options, so both must outlive it; ReadStageMap makes one as
// a temporary for a single Read. A second Read on the same instance would refuse the first object
// it met as a duplicate, because _ids still holds the ids of the first run.
class Reader {
public:
    Reader(const tiled::Map& map, const StageMapOptions& options) : _map(map), _options(options) {
        _file = map.File.string();
        _tw = float(map.TileWidth);
        _th = float(map.TileHeight);
    }

    // Goes over the flattened layers twice, tile layers first and object layers after. In a single
    // pass a GroundSwitch or Hill on a layer listed before its ground would not find it in
    // `out.Grounds`.
    StageLayout Read() {
        StageLayout out;
        out.File = _map.File;
        out.Background = _map.BackgroundColor;
        // One tile is one unit, so the tile counts are the size as they stand: 120 x 20 tiles make
        // 120 x 20 units, whatever the tile size in pixels.
        out.Size = {float(_map.Width), float(_map.Height)};
        ReadInfo(out.Info);
        std::vector<const tiled::Layer*> layers;
        Flatten(_map.Layers, layers);
        std::set<std::string> names;
        for (const tiled::Layer* l : layers) {
            const std::string where = fmt::format("{}: layer '{}'", _file, l->Name);
            // Flatten has already checked the group and listed its children, so the group itself
            // has nothing more to give.
            if (l->Kind == tiled::LayerKind::Group) continue;
            // Holds for object layers too. If an offset were ignored, the contents would be built
            // away from where the editor shows them.
            if (l->OffsetX != 0 || l->OffsetY != 0)
                Refuse(where, "is offset; move its contents instead (offsets are not read)");
            if (l->Kind == tiled::LayerKind::Image)
                Refuse(where, "is an image layer; the stage's scenery comes from its background type");
            if (l->Kind == tiled::LayerKind::Tile) {
                if (l->Name.empty()) Refuse(where, "a ground layer needs a name");
                // Compares tile layers only. Their names have to be unique because switches and
                // hills refer to a ground by name, and FindGround returns the first match.
                if (!names.insert(l->Name).second) Refuse(where, "another ground layer has this name");
                out.Grounds.push_back(ReadGround(*l, where));
            }
        }
        for (const tiled::Layer* l : layers)
            if (l->Kind == tiled::LayerKind::Object) {
                const std::string where = fmt::format("{}: layer '{}'", _file, l->Name);
                // Made only for the check in its constructor: with no known fields, any property
                // on an object layer is refused.
                Props(l->Props, where, {});
                for (const tiled::Object& o : l->Objects) ReadObject(*l, o, where, out);
            }
        Check(out);
        return out;
    }

private:
    // Lists the layers depth first, each group before its children, so the map's order survives
    // nesting; StageBuilder numbers the drawing order by it. The pointers lead into _map and hold
    // as long as it is unchanged. Groups are checked here, since nothing after this looks at their
    // offset or properties.
    void Flatten(const std::vector<tiled::Layer>& in, std::vector<const tiled::Layer*>& out) const {
        for (const tiled::Layer& l : in) {
            out.push_back(&l);
            if (l.Kind == tiled::LayerKind::Group) {
                if (l.OffsetX != 0 || l.OffsetY != 0 || !l.Props.empty())
                    Refuse(fmt::format("{}: group '{}'", _file, l.Name),
                           "a group layer only gathers layers: no offset, no properties");
                Flatten(l.Layers, out);
            }
        }
    }

    void ReadInfo(StageInfo& info) {
        const std::string where = _file + ": map properties";
        Props p(_map.Props, where,
                {{"_stageType", Kind::String, true},
                 {"_bgType", Kind::String},
                 {"_id", Kind::String, true},
                 {"_timeLimit", Kind::Float},
                 {"_moneyPrize", Kind::Float},
                 {"_useInStagesList", Kind::Bool}});
        info.Name = _map.File.stem().string();
        auto type = ParseStageType(p.Str("_stageType"));
        // A name can parse and still be no stage: Separator belongs to the same enum and is turned
        // away here.
        if (!type || *type == StageType::Separator)
            Refuse(where, fmt::format("'_stageType' is '{}', not a stage", p.Str("_stageType")));
        info.Type = *type;
        // An absent '_bgType' means no scenery, while one that is present but empty is refused,
        // because no background has an empty name.
        auto bg = ParseBgType(p.Str("_bgType", "Undefined"));
        if (!bg)
            Refuse(where,
                   fmt::format("'_bgType' is '{}'; the backgrounds are Undefined, Industrial", p.Str("_bgType")));
        info.Bg = *bg;
        info.Id = p.Str("_id");
        // Only the form is tested: the parsed value is dropped and the text is kept as written.
        if (!Core::Guid::Parse(info.Id)) Refuse(where, fmt::format("'_id' is '{}', not a GUID", info.Id));
        info.TimeLimit = p.Float("_timeLimit", -1);
        // Only 0 is refused. Any negative number passes and counts as no limit, as HasTimeLimit
        // asks for more than 0.
        if (info.TimeLimit == 0) Refuse(where, "'_timeLimit' 0 ends the stage at once; use -1 for no limit");
        info.MoneyPrize = p.Float("_moneyPrize", 0);
        if (info.MoneyPrize < 0) Refuse(where, "'_moneyPrize' must not be negative");
        info.UseInStagesList = p.Bool("_useInStagesList", true);
    }

    // Collects only the cells that hold a tile, so Cells is sparse and each entry carries its own
    // coordinates. Each cell is tied to its tile's picture and then given its collision by
    // ReadTileShape.
    GroundLayer ReadGround(const tiled::Layer& l, const std::string& where) {
        Props p(l.Props, where, {{"type", Kind::String, true}});
        GroundLayer g;
        g.Name = l.Name;
        auto type = ParseGroundType(p.Str("type"));
        // "Undefined" is a name ParseGroundType accepts, so it has to be refused separately.
        if (!type || *type == GroundType::Undefined)
            Refuse(where, fmt::format("ground type '{}' is not one of Dust, Sand, Rocks, Metall", p.Str("type")));
        g.Type = *type;
        // Cells are turned upside down by the layer's height and objects by the map's, so with
        // different heights the tiles and the objects would not line up.
        if (l.Width != _map.Width || l.Height != _map.Height)
            Refuse(where, fmt::format("is {} x {} tiles in a {} x {} map", l.Width, l.Height, _map.Width, _map.Height));
        g.Width = l.Width;
        g.Height = l.Height;
        for (int row = 0; row < l.Height; ++row)
            for (int x = 0; x < l.Width; ++x) {
                tiled::TileRef t = l.At(x, row);
                if (t.Empty()) continue;
                // Names the cell by Tiled's own row, counted from the top, so that the message
                // leads to the right spot in the editor.
                const std::string at = fmt::format("{}: cell ({}, {})", where, x, row);
                GroundCell cell;
                // Tiled counts rows from the top, the world from the bottom: in a layer 20 high,
                // row 0 becomes y 19 and row 19 becomes y 0.
                cell.Cell = {x, l.Height - 1 - row};
                cell.FlipH = t.FlipH;
                cell.FlipV = t.FlipV;
                cell.FlipD = t.FlipD;
                const tiled::Tileset* ts = _map.TilesetOf(t.Gid);
                if (!ts) Refuse(at, fmt::format("tile id {} is in no tileset", t.Gid));
                // Ids in the map run on across tilesets, each starting at its FirstGid: with
                // FirstGid 101, id 105 is the tileset's tile 4.
                const int local = int(t.Gid - uint32_t(ts->FirstGid));
                const tiled::TilesetTile* tile = ts->FindTile(local);
                // `tile` is dereferenced after this branch, which holds because by then it is
                // either non-null or Refuse has thrown.
                if (ts->Image.empty()) {
                    if (!tile) Refuse(at, fmt::format("tile {} of tileset '{}' has no picture", local, ts->Name));
                    // The picture's path is relative to the tileset's file, so it is joined to
                    // that folder and tidied as text, without looking at the disk: sets/ground.tsj
                    // with ../img/a.png gives img/a.png.
                    cell.Image = (ts->File.parent_path() / tile->Image).lexically_normal().string();
                } else {
                    Refuse(at, fmt::format("tileset '{}' is one picture; ground tilesets are image collections "
                                           "(one picture per tile)",
                                           ts->Name));
                }
                ReadTileShape(*tile, *ts, cell, at);
                g.Cells.push_back(std::move(cell));
            }
        return g;
    }

    // Applies the cell's flips to a point so that the collision turns with the picture. (0.25, 1)
    // on the top edge is s 0.25, t 0; the diagonal flip swaps them to 0 and 0.25, a horizontal
    // flip then gives 1 and 0.25, and the result is (1, 0.75) on the right edge: together a
    // quarter turn clockwise. With the horizontal flip first it would be (0, 0.25), so the order
    // matters.
    static engine::Vec2 FlipPoint(engine::Vec2 local, const GroundCell& c) {
        // Tiled flips the picture diagonally first, then horizontally, then vertically; s right, t down.
        float s = local.x, t = 1 - local.y;
        if (c.FlipD) std::swap(s, t);
        if (c.FlipH) s = 1 - s;
        if (c.FlipV) t = 1 - t;
        return {s, 1 - t};
    }

    // Leaves the cell in one of three states. 'solid' false gives neither fullness nor shapes,
    // even if shapes are drawn on the tile; a tile without collision objects stays Full by
    // GroundCell's default; any other tile takes its shapes instead of the full square.
    void ReadTileShape(const tiled::TilesetTile& tile, const tiled::Tileset& ts, GroundCell& cell,
                       const std::string& at) {
        const std::string tileWhere = fmt::format("{}: tile {} of {}", at, tile.Id, ts.File.filename().string());
        Props p(tile.Props, tileWhere, {{"solid", Kind::Bool}});
        if (!p.Bool("solid", true)) {
            cell.Full = false;
            return;
        }
        if (tile.Collision.empty()) return;
        cell.Full = false;
        // Shapes are measured against the tile's own picture where its size is known, else against
        // the tileset's tile size. A shape 64 pixels wide on a 64 pixel picture thus spans the
        // whole cell, even in a map of 32 pixel tiles.
        const float w = float(tile.ImageWidth > 0 ? tile.ImageWidth : ts.TileWidth);
        const float h = float(tile.ImageHeight > 0 ? tile.ImageHeight : ts.TileHeight);
        for (const tiled::Object& o : tile.Collision) {
            std::vector<engine::Vec2> px;
            switch (o.Shape) {
                case tiled::ObjectShape::Rectangle:
                    px = {{float(o.X), float(o.Y)},
                          {float(o.X + o.Width), float(o.Y)},
                          {float(o.X + o.Width), float(o.Y + o.Height)},
                          {float(o.X), float(o.Y + o.Height)}};
                    break;
                case tiled::ObjectShape::Polygon:
                    for (engine::Vec2 v : o.Points) px.push_back({float(o.X) + v.x, float(o.Y) + v.y});
                    break;
                default:
                    Refuse(fmt::format("{}: collision shape {}", tileWhere, o.Describe()),
                           fmt::format("is of the shape {}; a tile collides with rectangles and polygons",
                                       tiled::ShapeName(o.Shape)));
            }
            // The points above were taken without the rotation, so a turned shape would collide
            // where it isn't drawn.
            if (o.Rotation != 0)
                Refuse(fmt::format("{}: collision shape {}", tileWhere, o.Describe()), "is rotated; draw it unrotated");
            std::vector<engine::Vec2> local;
            for (engine::Vec2 v : px) {
                // Pixels from the top become shares of the cell from the bottom: on a 32 x 32
                // picture, (8, 8) is (0.25, 0.75).
                engine::Vec2 l{v.x / w, 1 - v.y / h};
                // Allows a thousandth of a cell for rounding. Testing before the flips is enough,
                // because they map the cell onto itself.
                if (l.x < -0.001f || l.x > 1.001f || l.y < -0.001f || l.y > 1.001f)
                    Refuse(fmt::format("{}: collision shape {}", tileWhere, o.Describe()), "reaches outside its tile");
                local.push_back(FlipPoint(l, cell));
            }
            // The shoelace sum is twice the signed area, and its sign tells which way the points
            // run. An unflipped rectangle over the tile's lower half gives -1 for an area of 0.5.
            // A flip can reverse the direction, so only the magnitude is tested, and the points
            // keep whichever direction they came out with. Fewer than three points sum to 0 and
            // are refused as well.
            float area = 0;
            for (size_t i = 0; i < local.size(); ++i) {
                const engine::Vec2 a = local[i], b = local[(i + 1) % local.size()];
                area += a.x * b.y - b.x * a.y;
            }
            if (std::fabs(area) < 1e-3f)
                Refuse(fmt::format("{}: collision shape {}", tileWhere, o.Describe()), "has no area");
            cell.Shapes.push_back(std::move(local));
        }
    }

    // From map pixels, y down from the top, to world units, y up from the bottom. With 32 pixel
    // tiles in a map 10 tiles high, pixel (64, 96) is 2 tiles across and 3 down, so (2, 7).
    engine::Vec2 World(double px, double py) const { return {float(px / _tw), float(double(_map.Height) - py / _th)}; }

    // Works out the part that all records share. Tiled turns an object about its (X, Y), so the
    // centre has to be turned with it. With 32 pixel tiles in a map 10 high, a 64 x 32 rectangle
    // at (64, 96) has its centre at (3, 6.5); turned by 90 degrees, at (1.5, 6).
    Placed Place(const tiled::Layer& layer, const tiled::Object& o) const {
        Placed p;
        p.ObjectId = o.Id;
        p.Name = o.Name;
        p.Layer = layer.Name;
        p.Size = {float(o.Width / _tw), float(o.Height / _th)};
        p.Rotation = float(-o.Rotation);
        const double r = o.Rotation * double(engine::kDeg2Rad);
        const double c = std::cos(r), s = std::sin(r);
        auto turned = [&](double dx, double dy) {  // Tiled turns clockwise about (X, Y), y down
            return World(o.X + dx * c - dy * s, o.Y + dx * s + dy * c);
        };
        switch (o.Shape) {
            case tiled::ObjectShape::Rectangle:
            case tiled::ObjectShape::Ellipse:
            case tiled::ObjectShape::Text:
                p.Position = turned(o.Width / 2, o.Height / 2);
                break;
            case tiled::ObjectShape::Tile:  // anchored at its bottom-left corner
                // Up is negative in pixels, so the centre lies half the height above the anchor.
                p.Position = turned(o.Width / 2, -o.Height / 2);
                break;
            default:
                // A point, polygon or polyline stands at its own origin, which a turn about that
                // origin leaves in place.
                p.Position = World(o.X, o.Y);
        }
        return p;
    }

    // World points of a shape with its turn applied, in drawn order for polygons and polylines.
    // Any other shape is taken as a rectangle whose corners run counter-clockwise in the world
    // from the bottom-left. With 32 pixel tiles in a map 10 high, a 64 x 32 rectangle at (64, 96)
    // gives (2, 6), (4, 6), (4, 7), (2, 7).
    std::vector<engine::Vec2> Outline(const tiled::Object& o) const {
        std::vector<engine::Vec2> out;
        const double r = o.Rotation * double(engine::kDeg2Rad);
        const double c = std::cos(r), s = std::sin(r);
        auto turned = [&](double dx, double dy) { return World(o.X + dx * c - dy * s, o.Y + dx * s + dy * c); };
        if (o.Shape == tiled::ObjectShape::Polygon || o.Shape == tiled::ObjectShape::Polyline) {
            for (engine::Vec2 v : o.Points) out.push_back(turned(v.x, v.y));
        } else {
            out = {turned(0, o.Height), turned(o.Width, o.Height), turned(o.Width, 0), turned(0, 0)};
        }
        return out;
    }

    void NeedShape(const tiled::Object& o, const std::string& where,
                   std::initializer_list<tiled::ObjectShape> shapes) const {
        if (std::find(shapes.begin(), shapes.end(), o.Shape) != shapes.end()) return;
        std::string names;
        for (auto s : shapes) names += (names.empty() ? "" : " or ") + std::string(tiled::ShapeName(s));
        Refuse(where, fmt::format("has the shape {}; a {} is a {}", tiled::ShapeName(o.Shape), o.Class, names));
    }

    // The negated test refuses a NaN size along with zero and negative ones.
    void NeedArea(const tiled::Object& o, const std::string& where) const {
        if (!(o.Width > 0 && o.Height > 0)) Refuse(where, "has no area; give it a width and a height");
    }

    // With no `known` test in the options any non-empty name passes, so whoever builds from the
    // layout may meet a name it can't make. An empty name is refused either way.
    std::string Checked(const std::function<bool(std::string_view)>& known, const std::string& value, const char* what,
                        const std::string& where) const {
        if (value.empty()) Refuse(where, fmt::format("'{}' is empty", what));
        if (known && !known(value))
            Refuse(where, fmt::format("'{}' is '{}', which the catalogue does not know", what, value));
        return value;
    }

    // Reads one object into the list its class belongs to. Props comes first in each branch, so a
    // misspelt key is reported before a wrong shape or value, and a record is added only once its
    // own checks have passed. Ids of other objects are only noted in _references, as their targets
    // may come later.
    void ReadObject(const tiled::Layer& layer, const tiled::Object& o, const std::string& layerWhere,
                    StageLayout& out) {
        const std::string where = fmt::format("{}: object {}", layerWhere, o.Describe());
        if (o.Id <= 0) Refuse(where, "has no id");
        // Ids have to be unique across all layers, as doors and springs name their targets by id
        // alone.
        if (!_ids.insert(o.Id).second) Refuse(where, "shares its id with another object");
        using S = tiled::ObjectShape;
        const std::string& cls = o.Class;
        // Recorded for objects of each class, so that Check can tell a missing target from one of
        // the wrong class.
        _classOf[o.Id] = cls;
        if (cls == "PlayerStart") {
            Props(o.Props, where, {});
            NeedShape(o, where, {S::Point});
            // The first start sees 0 and passes, a second one sees 1. Check uses the same count to
            // demand at least one.
            if (_playerStarts++ > 0) Refuse(where, "is a second PlayerStart; a stage has one");
            out.PlayerStart = Place(layer, o).Position;
        } else if (cls == "Cargo") {
            Props p(o.Props, where,
                    {{"cargoType", Kind::String, true}, {"size", Kind::Float}, {"isFinalStageCargo", Kind::Bool}});
            NeedShape(o, where, {S::Point, S::Rectangle, S::Tile});
            CargoRecord r;
            // Fills the Placed part only and leaves the record's own defaults. CargoRecord's
            // `Size`, a single number, hides the Placed `Size`; both are kept, and `r.Size` below
            // means the number.
            static_cast<Placed&>(r) = Place(layer, o);
            r.CargoType = Checked(_options.IsCargoType, p.Str("cargoType"), "cargoType", where);
            r.Size = p.Float("size", 1);
            if (!(r.Size > 0)) Refuse(where, "'size' must be more than 0");
            r.IsFinalStageCargo = p.Bool("isFinalStageCargo", false);
            // The && keeps ordinary cargo out of the count.
            if (r.IsFinalStageCargo && _finalCargo++ > 0)
                Refuse(where, "is a second final cargo; a stage has at most one");
            out.Cargo.push_back(std::move(r));
        } else if (cls == "Platform") {
            Props p(o.Props, where,
                    {{"fillMoneyThreshold", Kind::Float}, {"fillToFinishStage", Kind::Bool}, {"color", Kind::Color}});
            NeedShape(o, where, {S::Rectangle});
            NeedArea(o, where);
            PlatformRecord r;
            static_cast<Placed&>(r) = Place(layer, o);
            r.FillMoneyThreshold = p.Float("fillMoneyThreshold", 0);
            if (r.FillMoneyThreshold < 0) Refuse(where, "'fillMoneyThreshold' must not be negative");
            r.FillToFinishStage = p.Bool("fillToFinishStage", false);
            // Negative thresholds are gone by now, so what is left to refuse is 0, which is also
            // the value when the property is absent.
            if (r.FillToFinishStage && r.FillMoneyThreshold <= 0)
                Refuse(where, "'fillToFinishStage' needs a 'fillMoneyThreshold' above 0");
            // The record's own colour serves as the fallback, so the default is written in one
            // place, PlatformRecord.
            r.Color = p.Color("color", r.Color);
            out.Platforms.push_back(std::move(r));
        } else if (cls == "Door") {
            Props p(o.Props, where,
                    {{"platform", Kind::Object, true},
                     {"platform2", Kind::Object},
                     {"platform3", Kind::Object},
                     {"color", Kind::Color}});
            NeedShape(o, where, {S::Rectangle});
            NeedArea(o, where);
            DoorRecord r;
            static_cast<Placed&>(r) = Place(layer, o);
            // 'platform' is required and so present here; the other two are skipped when absent. A
            // property that is present but 0, Tiled's value for no object, is refused rather than
            // skipped.
            for (const char* key : {"platform", "platform2", "platform3"})
                if (p.Has(key)) {
                    if (p.Object(key) == 0) Refuse(where, fmt::format("'{}' points at no object", key));
                    r.Platforms.push_back(p.Object(key));
                    // The platform may not have been read yet, so its class is tested in Check.
                    // The key is a string literal, so the stored pointer stays valid.
                    _references.push_back({where, key, p.Object(key), "Platform"});
                }
            r.Color = p.Color("color", r.Color);
            out.Doors.push_back(std::move(r));
        } else if (cls == "Checkpoint") {
            Props p(o.Props, where, {{"id", Kind::Int, true}, {"isTestTeleport", Kind::Bool}});
            NeedShape(o, where, {S::Rectangle});
            NeedArea(o, where);
            CheckpointRecord r;
            static_cast<Placed&>(r) = Place(layer, o);
            r.Id = p.Int("id", 0);
            // These are the checkpoints' own numbers, kept apart from object ids, so one may equal
            // some object's id.
            if (!_checkpointIds.insert(r.Id).second)
                Refuse(where, fmt::format("checkpoint id {} is used by another checkpoint", r.Id));
            r.IsTestTeleport = p.Bool("isTestTeleport", false);
            out.Checkpoints.push_back(std::move(r));
        } else if (cls == "Money") {
            Props p(o.Props, where, {{"money", Kind::Float, true}});
            NeedShape(o, where, {S::Point, S::Rectangle, S::Tile});
            MoneyRecord r;
            static_cast<Placed&>(r) = Place(layer, o);
            r.Money = p.Float("money", 0);
            if (!(r.Money > 0)) Refuse(where, "'money' must be more than 0");
            out.Money.push_back(std::move(r));
        } else if (cls == "CargoArea") {
            Props p(o.Props, where,
                    {{"cargoTypes", Kind::String, true},
                     {"count", Kind::Int},
                     {"generationFreqMin", Kind::Float},
                     {"generationFreqMax", Kind::Float},
                     {"sizeMin", Kind::Float},
                     {"sizeMax", Kind::Float},
                     {"uniformDistribution", Kind::Bool},
                     {"generateOnTrigger", Kind::Bool},
                     {"delay", Kind::Float},
                     {"dontHurtTime", Kind::Float}});
            NeedShape(o, where, {S::Rectangle});
            NeedArea(o, where);
            CargoAreaRecord r;
            static_cast<Placed&>(r) = Place(layer, o);
            // One empty or unknown entry refuses the whole map, so "A,,B" does not pass.
            for (const std::string& t : SplitList(p.Str("cargoTypes")))
                r.CargoTypes.push_back(Checked(_options.IsCargoType, t, "cargoTypes", where));
            r.Count = p.Int("count", 0);
            r.GenerationFreqMin = p.Float("generationFreqMin", 0);
            // The upper bound falls back to the lower one: a lone 'generationFreqMin' of 5 gives 5
            // to 5, a lone 'generationFreqMax' of 4 gives 0 to 4.
            r.GenerationFreqMax = p.Float("generationFreqMax", r.GenerationFreqMin);
            r.SizeMin = p.Float("sizeMin", 1);
            // Here the lower bound is 1 by default: a lone 'sizeMax' of 3 gives 1 to 3, but a lone
            // 'sizeMax' of 0.5 gives 1 to 0.5 and is refused below.
            r.SizeMax = p.Float("sizeMax", r.SizeMin);
            r.UniformDistribution = p.Bool("uniformDistribution", false);
            r.GenerateOnTrigger = p.Bool("generateOnTrigger", false);
            r.Delay = p.Float("delay", 0);
            r.DontHurtTime = p.Float("dontHurtTime", -1);
            if (r.Count < 0) Refuse(where, "'count' must not be negative");
            if (r.GenerationFreqMin < 0 || r.GenerationFreqMax < r.GenerationFreqMin)
                Refuse(where, "'generationFreqMin' .. 'generationFreqMax' must be a range of seconds, 0 or more");
            if (!(r.SizeMin > 0) || r.SizeMax < r.SizeMin)
                Refuse(where, "'sizeMin' .. 'sizeMax' must be a range above 0");
            if (r.Delay < 0) Refuse(where, "'delay' must not be negative");
            // The range is known to be in order here, so an upper bound of 0 means that both are
            // 0. 'generateOnTrigger' makes no difference to this test.
            if (r.Count == 0 && r.GenerationFreqMax <= 0)
                Refuse(where, "makes no cargo: give it a 'count' or a generation frequency");
            out.CargoAreas.push_back(std::move(r));
        } else if (cls == "MsgSign") {
            Props p(o.Props, where,
                    {{"msg", Kind::String, true}, {"btnTxt", Kind::String}, {"garageButton", Kind::Bool}});
            NeedShape(o, where, {S::Point, S::Rectangle, S::Tile});
            MsgSignRecord r;
            static_cast<Placed&>(r) = Place(layer, o);
            r.Msg = p.Str("msg");
            if (r.Msg.empty()) Refuse(where, "'msg' is empty");
            r.BtnTxt = p.Str("btnTxt");
            r.GarageButton = p.Bool("garageButton", false);
            out.MsgSigns.push_back(std::move(r));
        } else if (cls == "GroundSwitch") {
            Props p(o.Props, where,
                    {{"topGround", Kind::String, true},
                     {"bottomGround", Kind::String, true},
                     {"topTriggerable", Kind::Bool},
                     {"bottomTriggerable", Kind::Bool},
                     {"defaultSide", Kind::String}});
            NeedShape(o, where, {S::Rectangle});
            NeedArea(o, where);
            GroundSwitchRecord r;
            static_cast<Placed&>(r) = Place(layer, o);
            r.TopGround = p.Str("topGround");
            r.BottomGround = p.Str("bottomGround");
            r.TopTriggerable = p.Bool("topTriggerable", false);
            r.BottomTriggerable = p.Bool("bottomTriggerable", true);
            // Absent and blank are the same here: both keep the record's Undefined.
            const std::string side = p.Str("defaultSide");
            if (side == "Top")
                r.DefaultSide = SwitchSide::Top;
            else if (side == "Bottom")
                r.DefaultSide = SwitchSide::Bottom;
            else if (!side.empty())
                Refuse(where, fmt::format("'defaultSide' is '{}'; it is Top, Bottom or empty", side));
            // The name can be looked up at once, without a noted reference, because Read has
            // finished the tile layers.
            if (!out.FindGround(r.TopGround))
                Refuse(where, fmt::format("'topGround' names no ground layer '{}'", r.TopGround));
            if (!out.FindGround(r.BottomGround))
                Refuse(where, fmt::format("'bottomGround' names no ground layer '{}'", r.BottomGround));
            if (r.TopGround == r.BottomGround) Refuse(where, "'topGround' and 'bottomGround' are the same layer");
            out.GroundSwitches.push_back(std::move(r));
        } else if (cls == "Hill") {
            Props p(o.Props, where, {{"ground", Kind::String, true}});
            NeedShape(o, where, {S::Rectangle, S::Polygon});
            // A polygon has its extent in its points, so width and height are asked of rectangles
            // only.
            if (o.Shape == S::Rectangle) NeedArea(o, where);
            HillRecord r;
            static_cast<Placed&>(r) = Place(layer, o);
            r.Ground = p.Str("ground");
            if (!out.FindGround(r.Ground)) Refuse(where, fmt::format("'ground' names no ground layer '{}'", r.Ground));
            r.Outline = Outline(o);
            out.Hills.push_back(std::move(r));
        } else if (cls == "LiveSpring") {
            Props p(o.Props, where,
                    {{"springType", Kind::String, true},
                     {"from", Kind::Object, true},
                     {"to", Kind::Object},
                     {"damper", Kind::Object}});
            NeedShape(o, where, {S::Polyline});
            // This also makes line[0] and line[1] below valid, as Outline returns one point for
            // each point of a polyline.
            if (o.Points.size() != 2) Refuse(where, "a spring is a line of two points: its two anchors");
            LiveSpringRecord r;
            static_cast<Placed&>(r) = Place(layer, o);
            r.SpringType = Checked(_options.IsSpringType, p.Str("springType"), "springType", where);
            r.From = p.Object("from");
            r.To = p.Object("to");
            r.Damper = p.Object("damper");
            if (r.From == 0) Refuse(where, "'from' points at no object");
            // 'from' is not 0 at this point, so a spring without a 'to' can't be mistaken for one
            // that ties an object to itself.
            if (r.From == r.To) Refuse(where, "'from' and 'to' are the same object");
            // The empty class lets 'from' and 'to' be any object of the map. A 0 in 'to' or
            // 'damper' means there is nothing to look up, so no reference is noted.
            _references.push_back({where, "from", r.From, ""});
            if (r.To) _references.push_back({where, "to", r.To, ""});
            if (r.Damper) _references.push_back({where, "damper", r.Damper, "Damper"});
            auto line = Outline(o);
            r.Anchor = line[0];
            r.ConnectedAnchor = line[1];
            out.LiveSprings.push_back(std::move(r));
        } else if (cls == "Damper") {
            Props p(o.Props, where,
                    {{"springType", Kind::String, true}, {"dampingRatio", Kind::Float}, {"frequency", Kind::Float}});
            NeedShape(o, where, {S::Point, S::Rectangle});
            DamperRecord r;
            static_cast<Placed&>(r) = Place(layer, o);
            r.SpringType = Checked(_options.IsSpringType, p.Str("springType"), "springType", where);
            r.DampingRatio = p.Float("dampingRatio", -1);
            r.Frequency = p.Float("frequency", -1);
            out.Dampers.push_back(std::move(r));
        } else if (cls.empty()) {
            Refuse(where,
                   "has no class; give it one of PlayerStart, Cargo, Platform, Door, Checkpoint, Money, "
                   "CargoArea, MsgSign, GroundSwitch, Hill, LiveSpring, Damper");
        } else {
            Refuse(where, fmt::format("has the unknown class '{}'", cls));
        }
    }

    // Judges what can't be known until everything is read: each noted reference must hit an object
    // of the map and, where a class is named, one of that class. A door whose 'platform' holds a
    // Cargo's id gets through ReadObject and is refused here.
    void Check(const StageLayout& out) {
        for (const Reference& ref : _references) {
            auto it = _classOf.find(ref.Id);
            if (it == _classOf.end())
                Refuse(ref.Where, fmt::format("'{}' points at object #{}, which is not in the map", ref.Key, ref.Id));
            if (!ref.Class.empty() && it->second != ref.Class)
                Refuse(ref.Where, fmt::format("'{}' points at object #{}, a {} and not a {}", ref.Key, ref.Id,
                                              it->second.empty() ? "thing of no class" : it->second, ref.Class));
        }
        if (_playerStarts == 0) Refuse(_file, "has no PlayerStart (a point object of class PlayerStart)");
        if (out.Grounds.empty()) Refuse(_file, "has no ground (a tile layer with a 'type' property)");
    }

    // An id to look up after reading. Where describes the object that points, not the target,
    // since that is the one the message is about.
    struct Reference {
        std::string Where;
        const char* Key;
        int Id;
        std::string Class;  // empty: any
    };

    const tiled::Map& _map;
    const StageMapOptions& _options;
    std::string _file;
    // Tile size in pixels, the divisor that World and Place use to get to units.
    float _tw = 1, _th = 1;
    int _playerStarts = 0, _finalCargo = 0;
    std::set<int> _ids, _checkpointIds;
    std::map<int, std::string> _classOf;
    std::vector<Reference> _references;
};

}  // namespace

// These are also the names a map is read with, as ParseGroundType compares against them; changing
// one changes what maps must say. A value outside the enum comes out as its number.
std::string ToString(GroundType t) {
    switch (t) {
        case GroundType::Undefined:
            return "Undefined";
        case GroundType::Dust:
            return "Dust";
        case GroundType::Sand:
            return "Sand";
        case GroundType::Rocks:
            return "Rocks";
        case GroundType::Metall:
            return "Metall";
    }
    return std::to_string(int(t));
}

// Matches exactly, case included. A new ground type has to be added to this list as well as to
// ToString, or its name is not recognised.
std::optional<GroundType> ParseGroundType(std::string_view name) {
    for (GroundType t :
         {GroundType::Undefined, GroundType::Dust, GroundType::Sand, GroundType::Rocks, GroundType::Metall})
        if (ToString(t) == name) return t;
    return std::nullopt;
}

std::string ToString(BgType t) {
    switch (t) {
        case BgType::Undefined:
            return "Undefined";
        case BgType::Industrial:
            return "Industrial";
    }
    return std::to_string(int(t));
}

// ReadInfo passes "Undefined" for a map without '_bgType', so that value must stay in the list;
// without it each such map would be refused.
std::optional<BgType> ParseBgType(std::string_view name) {
    for (BgType t : {BgType::Undefined, BgType::Industrial})
        if (ToString(t) == name) return t;
    return std::nullopt;
}

// Gives nullptr when no ground has the name. The pointer leads into Grounds, so adding a ground
// can leave it dangling; the reader only tests it for null.
const GroundLayer* StageLayout::FindGround(std::string_view name) const {
    for (const GroundLayer& g : Grounds)
        if (g.Name == name) return &g;
    return nullptr;
}

// Layout is assigned only after Read has returned, so a refusal halfway leaves it empty and fills
// Error instead.
StageMapResult ReadStageMap(const engine::tiled::Map& map, const StageMapOptions& options) {
    StageMapResult r;
    try {
        r.Layout = Reader(map, options).Read();
    } catch (const Refusal& e) {
        r.Error = e.Message;
    }
    return r;
}

// A file that can't be loaded is reported the same way as a map that breaks the stage's rules,
// through Error. The parsed map lives only for this call, which is enough because StageLayout
// holds its own copies and no pointers into it.
StageMapResult LoadStageMap(const std::filesystem::path& file, const StageMapOptions& options) {
    auto map = engine::tiled::LoadMap(file);
    if (!map.Value) return {std::nullopt, map.Error};
    return ReadStageMap(*map.Value, options);
}

}  // namespace Stage
