// Maps and tilesets as the Tiled editor saves them in its JSON formats (.tmj maps, .tsj tilesets): finite
// orthogonal maps, tile layers (data as an array, or base64 without compression), object layers with
// rectangles, ellipses, points, polygons, polylines and tile objects, group layers, custom properties of
// every type, embedded and external tilesets. Coordinates stay in the map's pixels, y down, as Tiled keeps
// them; the stage builder turns them into world units.
// Nothing here throws: a file that cannot be used gives an error naming the file and, where it applies, the
// layer and the object.
#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.hpp"

namespace engine::tiled {

// The flags Tiled keeps in the top bits of a tile id.
inline constexpr uint32_t kFlippedHorizontally = 0x80000000u;
inline constexpr uint32_t kFlippedVertically = 0x40000000u;
inline constexpr uint32_t kFlippedDiagonally = 0x20000000u;
inline constexpr uint32_t kRotatedHexagonal120 = 0x10000000u;
inline constexpr uint32_t kFlagMask =
    kFlippedHorizontally | kFlippedVertically | kFlippedDiagonally | kRotatedHexagonal120;

// One cell of a tile layer: the global tile id (0 = empty) and how it is flipped.
struct TileRef {
    uint32_t Gid = 0;
    bool FlipH = false, FlipV = false, FlipD = false;
    static TileRef FromRaw(uint32_t raw) {
        return {raw & ~kFlagMask, (raw & kFlippedHorizontally) != 0, (raw & kFlippedVertically) != 0,
                (raw & kFlippedDiagonally) != 0};
    }
    bool Empty() const { return Gid == 0; }
};

enum class PropertyType { String, Int, Float, Bool, Color, File, Object, Class };

struct Property {
    std::string Name;
    PropertyType Type = PropertyType::String;
    std::string PropertyTypeName;  // a class property's class ("propertytype")
    std::string String;            // String, File (as written, relative to the map), Color (its text; "" unset)
    int64_t Int = 0;               // Int; Object (the object's id, 0 = none)
    double Float = 0;              // Float; Int as well
    bool Bool = false;
    Color ColorValue;               // Color ("#AARRGGBB" or "#RRGGBB"; "" is transparent black)
    std::vector<Property> Members;  // Class: the members the map sets (types guessed from their values)
};

using Properties = std::vector<Property>;
const Property* FindProperty(const Properties& properties, std::string_view name);

enum class ObjectShape { Rectangle, Ellipse, Point, Polygon, Polyline, Tile, Text };
std::string_view ShapeName(ObjectShape shape);

struct Object {
    int Id = 0;
    std::string Name;
    std::string Class;  // "type" before Tiled 1.9, "class" after
    ObjectShape Shape = ObjectShape::Rectangle;
    double X = 0, Y = 0, Width = 0, Height = 0, Rotation = 0;  // pixels, y down; rotation clockwise, degrees
    bool Visible = true;
    std::vector<Vec2> Points;  // polygon and polyline, relative to (X, Y)
    TileRef Tile;              // tile objects
    Properties Props;
    // "#12 'Crate' (Cargo)" for messages.
    std::string Describe() const;
};

enum class LayerKind { Tile, Object, Image, Group };

struct Layer {
    LayerKind Kind = LayerKind::Tile;
    int Id = 0;
    std::string Name;
    std::string Class;
    bool Visible = true;
    float Opacity = 1;
    double OffsetX = 0, OffsetY = 0;
    Properties Props;
    // Tile layers: Width x Height cells, row by row from the top.
    int Width = 0, Height = 0;
    std::vector<uint32_t> Data;  // raw ids with their flip flags
    // Object layers.
    std::vector<Object> Objects;
    // Group layers.
    std::vector<Layer> Layers;
    TileRef At(int x, int y) const { return TileRef::FromRaw(Data[size_t(y) * size_t(Width) + size_t(x)]); }
};

struct TilesetTile {
    int Id = 0;  // local to its tileset
    std::string Class;
    std::string Image;  // image-collection tilesets: the tile's own picture, relative to the tileset's file
    int ImageWidth = 0, ImageHeight = 0;
    Properties Props;
    std::vector<Object> Collision;  // shapes drawn in the tile collision editor, in the tile's pixels
};

struct Tileset {
    int FirstGid = 1;
    std::string Name;
    std::string Class;
    std::filesystem::path File;  // the .tsj file of an external tileset; the map's file for an embedded one
    int TileWidth = 0, TileHeight = 0, TileCount = 0, Columns = 0, Margin = 0, Spacing = 0;
    std::string Image;  // one picture of all tiles (empty for an image collection)
    int ImageWidth = 0, ImageHeight = 0;
    Properties Props;
    std::vector<TilesetTile> Tiles;  // the tiles that have anything of their own
    // An image collection holds the ids of its tiles (removing a tile in Tiled leaves a gap); a picture tileset
    // holds TileCount ids from FirstGid.
    bool Contains(uint32_t gid) const;
    // How many ids from FirstGid the tileset spans.
    uint32_t IdSpan() const;
    const TilesetTile* FindTile(int localId) const;
};

struct Map {
    std::filesystem::path File;
    std::string Class;
    std::string Orientation = "orthogonal";
    int Width = 0, Height = 0, TileWidth = 0, TileHeight = 0;
    std::optional<Color> BackgroundColor;
    Properties Props;
    std::vector<Tileset> Tilesets;  // ordered by FirstGid
    std::vector<Layer> Layers;
    // The tileset holding `gid` (flags already removed), or nullptr.
    const Tileset* TilesetOf(uint32_t gid) const;
    // Every object layer's objects, group layers walked; the id lookup the object properties point into.
    const Object* FindObject(int id) const;
};

struct MapResult {
    std::optional<Map> Value;
    std::string Error;  // set when Value is empty
};
struct TilesetResult {
    std::optional<Tileset> Value;
    std::string Error;
};

// Reads a map; external tilesets are read from beside it. Every tile id of every layer and tile object is
// checked against the tilesets.
MapResult LoadMap(const std::filesystem::path& file);
// The same from text; `file` names the map in messages and is where external tilesets are looked for.
MapResult ParseMap(std::string_view text, const std::filesystem::path& file);
TilesetResult LoadTileset(const std::filesystem::path& file, int firstGid = 1);
TilesetResult ParseTileset(std::string_view text, const std::filesystem::path& file, int firstGid = 1);

// "#AARRGGBB" or "#RRGGBB" (the "#" optional); nothing for anything else.
std::optional<Color> ParseColor(std::string_view text);

}  // namespace engine::tiled
