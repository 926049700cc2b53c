/*
 * Gives map text to ParseMap and files on disk to LoadMap, then checks the map that comes back or
 * the message that explains a refusal. Most cases start from one small map in which a test
 * replaces the layer data, the objects or the map properties, so that a single part varies. A
 * result has a Value on success and otherwise an Error, which is why the tests assert Value before
 * they read from it.
 */
#include "engine/tiled/tiled_map.hpp"

#include <gtest/gtest.h>

#include <string>

#include "../../support/temp_dir.hpp"

using namespace engine::tiled;

namespace {

// A 3 x 2 map as Tiled 1.8 writes it, with an embedded picture tileset of 4 tiles and one object layer.
std::string SmallMap(const std::string& layerData = R"("data": [1, 2, 0, 2147483652, 0, 3221225473])",
                     const std::string& objects = "[]", const std::string& mapProps = "[]") {
    // The arguments are pasted in as raw JSON. Layer data is one or more whole "key": value pairs
    // without a comma at the end, so a test can also change the encoding; objects and properties
    // are whole arrays. The tileset starts at id 1 and has 4 tiles, so ids 1 to 4 are valid and 0
    // is an empty cell.
    return R"({"type": "map", "version": "1.8", "tiledversion": "1.8.2", "orientation": "orthogonal",
      "renderorder": "right-down", "infinite": false, "width": 3, "height": 2, "tilewidth": 32, "tileheight": 16,
      "backgroundcolor": "#ff336699", "properties": )" +
           mapProps + R"(,
      "tilesets": [{"firstgid": 1, "name": "blocks", "tilewidth": 32, "tileheight": 16, "tilecount": 4,
                    "columns": 2, "image": "blocks.png", "imagewidth": 64, "imageheight": 32}],
      "layers": [{"id": 1, "name": "Ground", "type": "tilelayer", "width": 3, "height": 2, )" +
           layerData + R"(},
                 {"id": 2, "name": "Things", "type": "objectgroup", "objects": )" +
           objects + "}]}";
}

}  // namespace

TEST(TiledMap, ReadsTileLayersWithTheirFlipsInArrayAndBase64Form) {
    // Base64 of the same six ids, little-endian: 1, 2, 0, 0x80000004, 0, 0xC0000001.
    const std::string base64 = R"("encoding": "base64", "compression": "", "data": "AQAAAAIAAAAAAAAABAAAgAAAAAABAADA")";
    // Both spellings of the ids go through the same checks and must give the same layer.
    for (const std::string& data : {std::string(R"("data": [1, 2, 0, 2147483652, 0, 3221225473])"), base64}) {
        auto r = ParseMap(SmallMap(data), "small.tmj");
        ASSERT_TRUE(r.Value) << r.Error;
        const Map& m = *r.Value;
        EXPECT_EQ(m.Width, 3);
        EXPECT_EQ(m.TileHeight, 16);
        ASSERT_TRUE(m.BackgroundColor);
        // The text puts alpha first, "#ff336699", while FromRgb8 takes it last.
        EXPECT_EQ(*m.BackgroundColor, engine::Color::FromRgb8(0x33, 0x66, 0x99, 0xff));
        const Layer& l = m.Layers[0];
        ASSERT_EQ(l.Kind, LayerKind::Tile);
        // Cells are addressed as column, row, and the data runs row by row: (1, 0) is entry 1, (0,
        // 1) is entry 3 and (2, 1) is entry 5.
        EXPECT_EQ(l.At(1, 0).Gid, 2u);
        EXPECT_TRUE(l.At(2, 0).Empty());
        // The top bits of an id hold the flips and must be removed to get the tile. 2147483652 is
        // 0x80000004, tile 4 flipped horizontally; 3221225473 is 0xC0000001, tile 1 flipped both
        // ways.
        TileRef flippedH = l.At(0, 1), flippedHV = l.At(2, 1);
        EXPECT_EQ(flippedH.Gid, 4u);
        EXPECT_TRUE(flippedH.FlipH && !flippedH.FlipV && !flippedH.FlipD);
        EXPECT_EQ(flippedHV.Gid, 1u);
        EXPECT_TRUE(flippedHV.FlipH && flippedHV.FlipV && !flippedHV.FlipD);
        EXPECT_EQ(m.TilesetOf(4)->Name, "blocks");
        // The first id past the tileset, 1 + 4 = 5, belongs to none.
        EXPECT_EQ(m.TilesetOf(5), nullptr);
    }
}

TEST(TiledMap, ReadsEveryObjectShapeAndPropertyType) {
    // One object for each shape. The key that is present decides: "point", "polygon", "polyline",
    // "gid" or "ellipse", and a plain rectangle when there is none of them.
    const std::string objects = R"([
      {"id": 1, "name": "Box", "type": "Crate", "x": 10, "y": 20, "width": 30, "height": 40, "rotation": 90},
      {"id": 2, "name": "", "class": "Spot", "x": 5, "y": 6, "point": true, "width": 0, "height": 0},
      {"id": 3, "name": "Slope", "type": "", "x": 0, "y": 0, "polygon": [{"x": 0, "y": 0}, {"x": 8, "y": 0}, {"x": 8, "y": -4}]},
      {"id": 4, "name": "Line", "type": "", "x": 1, "y": 2, "polyline": [{"x": 0, "y": 0}, {"x": 3, "y": 4}]},
      {"id": 5, "name": "Tile", "type": "", "gid": 2147483651, "x": 0, "y": 16, "width": 32, "height": 16},
      {"id": 6, "name": "Round", "type": "", "ellipse": true, "x": 0, "y": 0, "width": 4, "height": 4}])";
    const std::string props = R"([
      {"name": "s", "type": "string", "value": "text"}, {"name": "i", "type": "int", "value": -7},
      {"name": "f", "type": "float", "value": 2.5}, {"name": "b", "type": "bool", "value": true},
      {"name": "c", "type": "color", "value": "#80ff0000"}, {"name": "file", "type": "file", "value": "../a.png"},
      {"name": "o", "type": "object", "value": 3},
      {"name": "k", "type": "class", "propertytype": "Range", "value": {"min": 1, "max": 2.5, "on": false}}])";
    auto r = ParseMap(SmallMap(R"("data": [0, 0, 0, 0, 0, 0])", objects, props), "shapes.tmj");
    ASSERT_TRUE(r.Value) << r.Error;
    const Map& m = *r.Value;
    const auto& o = m.Layers[1].Objects;
    ASSERT_EQ(o.size(), 6u);
    EXPECT_EQ(o[0].Shape, ObjectShape::Rectangle);
    EXPECT_EQ(o[0].Class, "Crate");  // Tiled 1.8 writes the class as "type"
    EXPECT_DOUBLE_EQ(o[0].Rotation, 90);
    EXPECT_EQ(o[1].Shape, ObjectShape::Point);
    EXPECT_EQ(o[1].Class, "Spot");  // later versions write "class"
    EXPECT_EQ(o[2].Shape, ObjectShape::Polygon);
    ASSERT_EQ(o[2].Points.size(), 3u);
    // Points keep the values from the file, negative ones included; the object's position is not
    // added.
    EXPECT_EQ(o[2].Points[2], (engine::Vec2{8, -4}));
    EXPECT_EQ(o[3].Shape, ObjectShape::Polyline);
    EXPECT_EQ(o[4].Shape, ObjectShape::Tile);
    // An object's gid carries flips like a layer cell: 2147483651 is 0x80000003, tile 3 flipped
    // horizontally.
    EXPECT_EQ(o[4].Tile.Gid, 3u);
    EXPECT_TRUE(o[4].Tile.FlipH);
    EXPECT_EQ(o[5].Shape, ObjectShape::Ellipse);
    // Looks up by the object's id and not its index: id 4 is the entry at index 3.
    EXPECT_EQ(m.FindObject(4)->Name, "Line");

    const Properties& p = m.Props;
    EXPECT_EQ(FindProperty(p, "s")->String, "text");
    EXPECT_EQ(FindProperty(p, "i")->Int, -7);
    EXPECT_DOUBLE_EQ(FindProperty(p, "f")->Float, 2.5);
    EXPECT_TRUE(FindProperty(p, "b")->Bool);
    // Alpha comes first here too: 0x80 is 128, so alpha is 128 / 255, followed by full red.
    EXPECT_EQ(FindProperty(p, "c")->ColorValue, (engine::Color{1, 0, 0, 128 / 255.f}));
    EXPECT_EQ(FindProperty(p, "file")->Type, PropertyType::File);
    EXPECT_EQ(FindProperty(p, "file")->String, "../a.png");
    EXPECT_EQ(FindProperty(p, "o")->Type, PropertyType::Object);
    // A reference to an object is kept as that object's id, in the same field as a whole number.
    EXPECT_EQ(FindProperty(p, "o")->Int, 3);
    const Property* k = FindProperty(p, "k");
    EXPECT_EQ(k->PropertyTypeName, "Range");
    ASSERT_EQ(k->Members.size(), 3u);
    // Members of a class value have no type of their own in the JSON, so the type follows from the
    // value: 1 is read as Int, 2.5 as Float and false as Bool.
    EXPECT_EQ(FindProperty(k->Members, "min")->Type, PropertyType::Int);
    EXPECT_DOUBLE_EQ(FindProperty(k->Members, "max")->Float, 2.5);
    EXPECT_FALSE(FindProperty(k->Members, "on")->Bool);
}

TEST(TiledMap, ReadsExternalImageCollectionTilesetsWithCollisionShapes) {
    support::TempDir dir("tiled");
    // The tile ids are 0 and 5 although the count is 2, so neither the count nor a running index
    // can stand in for the ids.
    dir.Write("tiles/ground.tsj", R"({"type": "tileset", "name": "ground", "tilewidth": 64, "tileheight": 64,
      "tilecount": 2, "columns": 0, "tiles": [
        {"id": 0, "image": "top.svg", "imagewidth": 64, "imageheight": 64},
        {"id": 5, "image": "slope.svg", "imagewidth": 64, "imageheight": 64,
         "properties": [{"name": "solid", "type": "bool", "value": true}],
         "objectgroup": {"type": "objectgroup", "name": "", "objects": [
            {"id": 1, "x": 0, "y": 0, "polygon": [{"x": 0, "y": 64}, {"x": 64, "y": 0}, {"x": 64, "y": 64}]}]}}]})");
    // The tileset path is relative to the folder of the map. With a first id of 10, cell value 10
    // means tile 0 and 15 means tile 5.
    dir.Write("map.tmj", R"({"type": "map", "orientation": "orthogonal", "infinite": false, "width": 2, "height": 1,
      "tilewidth": 64, "tileheight": 64, "tilesets": [{"firstgid": 10, "source": "tiles/ground.tsj"}],
      "layers": [{"id": 1, "name": "G", "type": "tilelayer", "width": 2, "height": 1, "data": [10, 15]}]})");
    auto r = LoadMap(dir / "map.tmj");
    ASSERT_TRUE(r.Value) << r.Error;
    const Tileset& ts = r.Value->Tilesets[0];
    EXPECT_EQ(ts.File, dir / "tiles/ground.tsj");
    // An image collection holds exactly the ids of its tiles: 10 and 15, not 11.
    EXPECT_TRUE(ts.Contains(15));
    EXPECT_FALSE(ts.Contains(11));
    // Takes the id inside the tileset, 15 - 10 = 5, and not the id used by the map.
    const TilesetTile* slope = ts.FindTile(5);
    ASSERT_NE(slope, nullptr);
    EXPECT_EQ(slope->Image, "slope.svg");
    ASSERT_EQ(slope->Collision.size(), 1u);
    EXPECT_EQ(slope->Collision[0].Shape, ObjectShape::Polygon);
}

// Each bad map is refused with a message naming the file and, where there is one, the layer and the object.
TEST(TiledMap, RefusesBadMapsNamingWhereTheFaultIs) {
    // Valid layer data for the cases whose fault lies in an object or a property, so that the
    // layer cannot be refused first.
    const std::string tileLayer = R"("data": [1, 2, 0, 0, 0, 0])";
    // One bad text and what its message must say. In the case with tile id 9, the id is entry 4 of
    // a map 3 wide, so the message must give column 4 % 3 = 1 and row 4 / 3 = 1. The infinite and
    // isometric texts have no size or layers, so those two checks must come before anything that
    // needs them.
    struct Case {
        const char* What;
        std::string Text;
        // Each part must occur somewhere in the message; their order and the words between them
        // are free.
        std::vector<std::string> Says;
    } cases[] = {
        {"not JSON", "{\"type\": ", {"bad.tmj", "not valid JSON"}},
        {"not a map", R"({"type": "tileset"})", {"bad.tmj", "not a Tiled map"}},
        {"infinite", R"({"type": "map", "orientation": "orthogonal", "infinite": true})", {"infinite"}},
        {"isometric", R"({"type": "map", "orientation": "isometric"})", {"isometric"}},
        {"tile id of no tileset",
         SmallMap(R"("data": [1, 2, 0, 0, 9, 0])"),
         {"bad.tmj", "layer 'Ground'", "cell (1, 1)", "tile id 9"}},
        {"too few ids", SmallMap(R"("data": [1, 2])"), {"layer 'Ground'", "2 tile ids for 3 x 2"}},
        {"compressed",
         SmallMap(R"("encoding": "base64", "compression": "zlib", "data": "eJw=")"),
         {"layer 'Ground'", "zlib"}},
        {"damaged base64",
         SmallMap(R"("encoding": "base64", "compression": "", "data": "AQ*A")"),
         {"layer 'Ground'", "damaged"}},
        {"negative tile id", SmallMap(R"("data": [1, -2, 0, 0, 0, 0])"), {"layer 'Ground'", "0 or more"}},
        {"chunks", SmallMap(R"("chunks": [], "data": [])"), {"layer 'Ground'", "infinite"}},
        {"polygon of two points",
         SmallMap(tileLayer,
                  R"([{"id": 7, "name": "Wedge", "x": 0, "y": 0, "polygon": [{"x": 0, "y": 0}, {"x": 1, "y": 0}]}])"),
         {"layer 'Things'", "object #7 'Wedge'", "3 points"}},
        {"object template",
         SmallMap(tileLayer, R"([{"id": 8, "template": "crate.tx", "x": 0, "y": 0}])"),
         {"object #8", "template"}},
        {"tile object of no tileset",
         SmallMap(tileLayer, R"([{"id": 9, "name": "Ghost", "gid": 77, "x": 0, "y": 0, "width": 1, "height": 1}])"),
         {"layer 'Things'", "#9 'Ghost'", "tile id 77"}},
        {"bad property type",
         SmallMap(
             tileLayer,
             R"([{"id": 3, "name": "P", "x": 0, "y": 0, "properties": [{"name": "n", "type": "int", "value": "x"}]}])"),
         {"object #3 'P'", "property 'n'", "whole number"}},
        {"bad colour",
         SmallMap(tileLayer, "[]", R"([{"name": "tint", "type": "color", "value": "red"}])"),
         {"property 'tint'", "not a colour"}},
        {"unknown property type",
         SmallMap(tileLayer, "[]", R"([{"name": "v", "type": "vector", "value": 1}])"),
         {"property 'v'", "vector"}},
        {"property twice",
         SmallMap(tileLayer, "[]",
                  R"([{"name": "v", "type": "int", "value": 1}, {"name": "v", "type": "int", "value": 2}])"),
         {"property 'v'", "twice"}},
        {"missing external tileset",
         R"({"type": "map", "orientation": "orthogonal", "width": 1, "height": 1, "tilewidth": 8, "tileheight": 8,
             "tilesets": [{"firstgid": 1, "source": "gone.tsj"}], "layers": []})",
         {"bad.tmj", "gone.tsj", "cannot be opened"}},
        {"XML tileset",
         R"({"type": "map", "orientation": "orthogonal", "width": 1, "height": 1, "tilewidth": 8, "tileheight": 8,
             "tilesets": [{"firstgid": 1, "source": "old.tsx"}], "layers": []})",
         {"old.tsx", "JSON tileset"}},
    };
    for (const Case& c : cases) {
        // The text is passed in directly and the path only labels it, yet the message must still
        // contain the file name "bad.tmj". The missing tileset case also needs its source to be
        // looked for on disk and not found.
        auto r = ParseMap(c.Text, "stages/bad.tmj");
        // EXPECT rather than ASSERT, so one wrongly accepted map does not keep the remaining cases
        // from running.
        EXPECT_FALSE(r.Value) << c.What;
        for (const std::string& part : c.Says)
            EXPECT_NE(r.Error.find(part), std::string::npos)
                << c.What << ": '" << r.Error << "' lacks '" << part << "'";
    }
}
