/*
 * Feeds hand-written Tiled maps to the stage reader and checks both what it makes of a good one
 * and how it words its refusal of a bad one. Each map goes through one path: the fixture assembles
 * the JSON, Read saves it beside the tileset, and LoadStageMap returns either a layout or an error
 * text. The accepting tests compare positions, shapes and defaults with values worked out by hand
 * from pixels. The refusing tests look for fragments of the error, so that its wording can change
 * around the names and places it must give.
 */
#include "game/stage/stage_map_reader.hpp"

#include <gtest/gtest.h>

#include "../../support/temp_dir.hpp"
#include "stage_fixture.hpp"

using namespace Stage;
using namespace stage_test;

namespace {

// Each call overwrites the same Stage.tmj, so a test can run many maps in one folder. The tileset
// must already be there, since the map refers to it by file name.
StageMapResult Read(const support::TempDir& dir, const std::string& map, const StageMapOptions& options = {}) {
    dir.Write("Stage.tmj", map);
    return LoadStageMap(dir / "Stage.tmj", options);
}

}  // namespace

TEST(StageMapReader, ReadsTheStageGroundsAndFurnitureInWorldUnits) {
    support::TempDir dir("stage");
    WriteTileset(dir);
    // Tiled measures in pixels from the top left with y down; the layout uses tiles of 32 pixels
    // from the bottom left with y up. On this map of 4 rows a point becomes (x / 32, 4 - y / 32),
    // so the crate at (64, 32) lands on (2, 3). Ids matter as well: the door names object 3, and
    // the spring names 2 and 10.
    const std::string objects = R"(
      {"id": 2, "name": "Crate", "type": "Cargo", "x": 64, "y": 32, "point": true,
       "properties": [{"name": "cargoType", "type": "string", "value": "Box1"}]},
      {"id": 3, "name": "Pad", "type": "Platform", "x": 128, "y": 64, "width": 64, "height": 32,
       "properties": [{"name": "fillMoneyThreshold", "type": "int", "value": 12},
                      {"name": "fillToFinishStage", "type": "bool", "value": true},
                      {"name": "color", "type": "color", "value": ""}]},
      {"id": 4, "name": "Gate", "type": "Door", "x": 32, "y": 0, "width": 32, "height": 64, "rotation": 90,
       "properties": [{"name": "platform", "type": "object", "value": 3}]},
      {"id": 5, "name": "Save", "type": "Checkpoint", "x": 0, "y": 0, "width": 32, "height": 32,
       "properties": [{"name": "id", "type": "int", "value": 7}]},
      {"id": 6, "name": "Coin", "type": "Money", "x": 16, "y": 16, "point": true,
       "properties": [{"name": "money", "type": "float", "value": 2.5}]},
      {"id": 7, "name": "Heap", "type": "CargoArea", "x": 0, "y": 0, "width": 64, "height": 32,
       "properties": [{"name": "cargoTypes", "type": "string", "value": "Box1, Box2"},
                      {"name": "count", "type": "int", "value": 3}]},
      {"id": 8, "name": "Hint", "type": "MsgSign", "x": 16, "y": 96, "point": true,
       "properties": [{"name": "msg", "type": "string", "value": "HowToDrive"}]},
      {"id": 9, "name": "Mound", "type": "Hill", "x": 0, "y": 0, "polygon": [{"x": 0, "y": 0}, {"x": 64, "y": 0}, {"x": 64, "y": 32}],
       "properties": [{"name": "ground", "type": "string", "value": "Ground"}]},
      {"id": 10, "name": "Damp", "type": "Damper", "x": 0, "y": 0, "point": true,
       "properties": [{"name": "springType", "type": "string", "value": "Soft"}]},
      {"id": 11, "name": "Spring", "type": "LiveSpring", "x": 32, "y": 32, "polyline": [{"x": 0, "y": 0}, {"x": 32, "y": 0}],
       "properties": [{"name": "springType", "type": "string", "value": "Soft"},
                      {"name": "from", "type": "object", "value": 2}, {"name": "damper", "type": "object", "value": 10}]})";
    auto r =
        Read(dir, StageMap(objects, MapProps("EasyLoading", R"(, {"name": "_timeLimit", "type": "float", "value": 90},
        {"name": "_moneyPrize", "type": "float", "value": 15}, {"name": "_bgType", "type": "string", "value": "Industrial"})")));
    ASSERT_TRUE(r.Layout) << r.Error;
    const StageLayout& s = *r.Layout;
    // The map carries no name of its own; this is the file name without its extension.
    EXPECT_EQ(s.Info.Name, "Stage");
    EXPECT_EQ(s.Info.Type, StageType::EasyLoading);
    EXPECT_EQ(s.Info.Bg, BgType::Industrial);
    EXPECT_TRUE(s.Info.HasTimeLimit());
    EXPECT_FLOAT_EQ(s.Info.MoneyPrize, 15);
    // Not set in the map, so this checks the default.
    EXPECT_TRUE(s.Info.UseInStagesList);
    EXPECT_EQ(*s.Background, engine::Color::FromRgb8(0x20, 0x40, 0x60));
    EXPECT_EQ(s.Size, (engine::Vec2{6, 4}));
    EXPECT_EQ(s.PlayerStart, (engine::Vec2{1.5f, 2}));

    ASSERT_EQ(s.Grounds.size(), 1u);
    const GroundLayer& g = s.Grounds[0];
    EXPECT_EQ(g.Type, GroundType::Dust);
    // Empty cells are dropped: of the 24 numbers in the layer's data 8 are not zero.
    ASSERT_EQ(g.Cells.size(), 8u);
    // Rows are counted from the map's bottom: Tiled's last row is row 0.
    EXPECT_EQ(g.Cells[0].Cell, (engine::Vec2Int{2, 1}));
    // The step's tile brings its own collision shape, so it does not count as a full square.
    EXPECT_FALSE(g.Cells[0].Full);
    ASSERT_EQ(g.Cells[0].Shapes.size(), 1u);
    EXPECT_EQ(g.Cells[0].Shapes[0][0], (engine::Vec2{0, 0.5f}));  // the step's top-left corner, cell-local
    // Cells keep the order of the map's data, top row first: the step is 0, the slope 1, and the
    // bottom row begins at 2.
    EXPECT_EQ(g.Cells[2].Cell, (engine::Vec2Int{0, 0}));
    // This tile has no collision objects in the tileset, and that makes it solid throughout.
    EXPECT_TRUE(g.Cells[2].Full);
    EXPECT_NE(g.Cells[2].Image.find("full.svg"), std::string::npos);

    ASSERT_EQ(s.Cargo.size(), 1u);
    EXPECT_EQ(s.Cargo[0].CargoType, "Box1");
    EXPECT_EQ(s.Cargo[0].Position, (engine::Vec2{2, 3}));
    // The map gives the crate no size, so 1 is the default.
    EXPECT_FLOAT_EQ(s.Cargo[0].Size, 1);
    ASSERT_EQ(s.Platforms.size(), 1u);
    // The corner is at (128, 64) and half the size is (32, 16), so the centre is at pixels (160,
    // 80), which is (5, 4 - 2.5).
    EXPECT_EQ(s.Platforms[0].Position, (engine::Vec2{5, 1.5f}));  // a rectangle's centre
    EXPECT_EQ(s.Platforms[0].Size, (engine::Vec2{2, 1}));
    EXPECT_FLOAT_EQ(s.Platforms[0].FillMoneyThreshold, 12);
    EXPECT_EQ(s.Platforms[0].Color, PlatformRecord{}.Color);  // a colour left unset keeps the default
    // Turned 90 degrees clockwise about its top-left corner (1, 4): the centre swings to the left.
    ASSERT_EQ(s.Doors.size(), 1u);
    // Unturned, the centre lies at (0.5, -1) from the corner. A quarter turn clockwise takes (x,
    // y) to (y, -x), here (-1, -0.5), and adding the corner (1, 4) gives (0, 3.5).
    EXPECT_EQ(s.Doors[0].Position, (engine::Vec2{0, 3.5f}));
    // Tiled counts clockwise turns as positive and the world counts them as negative, so the sign
    // changes.
    EXPECT_FLOAT_EQ(s.Doors[0].Rotation, -90);
    // The single object reference in the map becomes a list holding that object's id.
    EXPECT_EQ(s.Doors[0].Platforms, std::vector<int>{3});
    // From here on at() is used where the size was not asserted first: on an empty list it throws
    // and fails the test instead of reading past the end.
    EXPECT_EQ(s.Checkpoints.at(0).Id, 7);
    EXPECT_FLOAT_EQ(s.Money.at(0).Money, 2.5f);
    // The list is split at the commas and the blank after each is dropped; otherwise the second
    // name would be " Box2".
    EXPECT_EQ(s.CargoAreas.at(0).CargoTypes, (std::vector<std::string>{"Box1", "Box2"}));
    EXPECT_EQ(s.MsgSigns.at(0).Msg, "HowToDrive");
    // Outline points are relative to the object, which stands at the map's top left: (64, 32)
    // becomes (2, 4 - 1).
    EXPECT_EQ(s.Hills.at(0).Outline.at(2), (engine::Vec2{2, 3}));
    // The ends of the line give the two anchors: the object's own position (32, 32) is (1, 3), and
    // the second point, 32 pixels further right, is (2, 3).
    EXPECT_EQ(s.LiveSprings.at(0).Anchor, (engine::Vec2{1, 3}));
    EXPECT_EQ(s.LiveSprings.at(0).ConnectedAnchor, (engine::Vec2{2, 3}));
    EXPECT_EQ(s.LiveSprings.at(0).Damper, 10);
    // The damper sets no ratio, and -1 stands for that, a value that cannot be mistaken for a
    // ratio of 0.
    EXPECT_FLOAT_EQ(s.Dampers.at(0).DampingRatio, -1);
}

TEST(StageMapReader, FlipsATileShapeWithItsPicture) {
    support::TempDir dir("stage");
    WriteTileset(dir);
    // The slope (rising to the right) flipped left-right, then one flipped along its diagonal.
    auto r = Read(dir, StageMap("", MapProps(), R"([{"name": "type", "type": "string", "value": "Rocks"}])",
                                "0,0,0,0,0,0, 0,0,0,0,0,0, 2147483651,536870915,0,0,0,0, 1,1,1,1,1,1"));
    ASSERT_TRUE(r.Layout) << r.Error;
    // Tiled keeps flips in the top bits of the tile number: 2147483651 is 2^31 + 3, the slope
    // flipped left to right, and 536870915 is 2^29 + 3, the slope flipped along its diagonal.
    // Unless those bits are taken off first, neither number would match a tile.
    const GroundCell& mirrored = r.Layout->Grounds[0].Cells[0];
    EXPECT_TRUE(mirrored.FlipH);
    // (0,0) (1,1) (1,0) in cell space becomes (1,0) (0,1) (0,0): high on the left.
    EXPECT_EQ(mirrored.Shapes[0][1], (engine::Vec2{0, 1}));
    // Along the diagonal the top-right corner goes to the bottom-left.
    const GroundCell& transposed = r.Layout->Grounds[0].Cells[1];
    EXPECT_TRUE(transposed.FlipD);
    // The swap of x and y belongs to Tiled's y-down space: the top right corner (1, 0) becomes (0,
    // 1), the bottom left, which is (0, 0) counted upwards. Swapping after the change to y up
    // would leave (1, 1) where it was and fail here.
    EXPECT_EQ(transposed.Shapes[0][1], (engine::Vec2{0, 0}));
}

// A map that fails a check is refused with the file, the layer and the object named.
TEST(StageMapReader, RefusesStagesThatFailTheirChecks) {
    support::TempDir dir("stage");
    WriteTileset(dir);
    // Makes one object with id 5, named 'Thing', a point unless told otherwise. The shape text is
    // pasted between two commas, so it must hold at least one JSON member; an empty string would
    // break the map before the check under test is reached.
    auto obj = [](const std::string& cls, const std::string& props, const std::string& shape = R"("point": true)") {
        return R"({"id": 5, "name": "Thing", "type": ")" + cls + R"(", "x": 32, "y": 32, "width": 32, "height": 32, )" +
               shape + R"(, "properties": [)" + props + "]}";
    };
    // A rectangle is what Tiled means when no shape key is present, so this harmless member just
    // fills the slot and leaves out the point flag.
    const std::string rect = R"("rotation": 0)";
    // Each map is meant to break one rule, and Says lists fragments that must all appear in the
    // error. Some rest on the fixture: object 1 is the player start it adds, so a door pointing
    // there finds an object of the wrong class, while 44 finds none. The tileset has three tiles
    // numbered from 1, so 4 is the first number outside it.
    struct Case {
        const char* What;
        std::string Map;
        std::vector<std::string> Says;
    } cases[] = {
        {"unknown class",
         StageMap(obj("Trampoline", "")),
         {"Stage.tmj", "layer 'Objects'", "#5 'Thing'", "unknown class 'Trampoline'"}},
        {"no class", StageMap(obj("", "")), {"#5 'Thing'", "has no class"}},
        {"unknown property",
         StageMap(obj(
             "Cargo",
             R"({"name": "cargoType", "type": "string", "value": "Box1"}, {"name": "colour", "type": "string", "value": "red"})")),
         {"#5 'Thing' (Cargo)", "unknown property 'colour'", "cargoType"}},
        {"missing required field", StageMap(obj("Cargo", "")), {"#5 'Thing' (Cargo)", "required property 'cargoType'"}},
        {"wrong property type",
         StageMap(obj("Money", R"({"name": "money", "type": "string", "value": "lots"})")),
         {"(Money)", "'money' must be of type float"}},
        {"bad value",
         StageMap(obj("Money", R"({"name": "money", "type": "float", "value": -1})")),
         {"(Money)", "more than 0"}},
        {"wrong shape", StageMap(obj("Platform", "")), {"(Platform)", "has the shape point", "rectangle"}},
        {"door to a non-platform",
         StageMap(obj("Door", R"({"name": "platform", "type": "object", "value": 1})", rect)),
         {"(Door)", "'platform' points at object #1, a PlayerStart and not a Platform"}},
        {"door to nothing",
         StageMap(obj("Door", R"({"name": "platform", "type": "object", "value": 44})", rect)),
         {"(Door)", "#44, which is not in the map"}},
        {"duplicate checkpoint id",
         StageMap(
             obj("Checkpoint", R"({"name": "id", "type": "int", "value": 2})", rect) + "," +
             R"({"id": 6, "name": "Again", "type": "Checkpoint", "x": 0, "y": 0, "width": 32, "height": 32, "properties": [{"name": "id", "type": "int", "value": 2}]})"),
         {"#6 'Again'", "id 2 is used"}},
        {"hill of no ground",
         StageMap(obj("Hill", R"({"name": "ground", "type": "string", "value": "Cliff"})", rect)),
         {"(Hill)", "no ground layer 'Cliff'"}},
        {"no player start",
         StageMap("", MapProps(), R"([{"name": "type", "type": "string", "value": "Dust"}])",
                  "0,0,0,0,0,0, 0,0,0,0,0,0, 0,0,0,0,0,0, 1,1,1,1,1,1", false),
         {"Stage.tmj", "no PlayerStart"}},
        {"two player starts", StageMap(PlayerStart(2)), {"#2 'Start'", "second PlayerStart"}},
        {"unknown ground type",
         StageMap("", MapProps(), R"([{"name": "type", "type": "string", "value": "Lava"}])"),
         {"layer 'Ground'", "'Lava'"}},
        {"ground without type", StageMap("", MapProps(), "[]"), {"layer 'Ground'", "required property 'type'"}},
        {"unknown stage type", StageMap("", MapProps("Moon")), {"map properties", "'_stageType' is 'Moon'"}},
        {"id not a GUID",
         StageMap(
             "",
             R"([{"name": "_stageType", "type": "string", "value": "Hill"}, {"name": "_id", "type": "string", "value": "x"}])"),
         {"map properties", "not a GUID"}},
        {"unknown map property",
         StageMap("", MapProps("Hill", R"(, {"name": "_gravity", "type": "float", "value": 3})")),
         {"map properties", "'_gravity'"}},
        {"zero time limit",
         StageMap("", MapProps("Hill", R"(, {"name": "_timeLimit", "type": "float", "value": 0})")),
         {"'_timeLimit' 0"}},
        {"tile id outside its tileset",
         StageMap("", MapProps(), R"([{"name": "type", "type": "string", "value": "Dust"}])",
                  "0,0,0,0,0,0, 0,0,0,0,0,0, 0,0,0,0,0,0, 1,1,1,1,1,4"),
         {"layer 'Ground'", "cell (5, 3)", "tile id 4"}},
    };
    for (const Case& c : cases) {
        // Errors give cells as Tiled shows them, with rows from the top: the bad tile in the last
        // column of the last row is reported as (5, 3), though a loaded layout would call that row
        // 0.
        auto r = Read(dir, c.Map);
        // Expectations are used here instead of assertions, so one failing case does not hide the
        // ones after it; What tells them apart in the output.
        EXPECT_FALSE(r.Layout) << c.What;
        for (const std::string& part : c.Says)
            EXPECT_NE(r.Error.find(part), std::string::npos)
                << c.What << ": '" << r.Error << "' lacks '" << part << "'";
    }
}

TEST(StageMapReader, ChecksCargoNamesAgainstTheCatalogueItIsGiven) {
    support::TempDir dir("stage");
    WriteTileset(dir);
    StageMapOptions options;
    // The reader takes the list of known cargo from its caller as a predicate. This one knows just
    // Box1, so Piano is refused although the object is otherwise well formed.
    options.IsCargoType = [](std::string_view name) { return name == "Box1"; };
    const std::string crate = R"({"id": 5, "name": "Crate", "type": "Cargo", "x": 0, "y": 0, "point": true,
        "properties": [{"name": "cargoType", "type": "string", "value": "Piano"}]})";
    auto r = Read(dir, StageMap(crate), options);
    ASSERT_FALSE(r.Layout);
    // The error must name the object, its class, the property and the offending value, enough to
    // find the crate in the map.
    EXPECT_NE(r.Error.find("#5 'Crate' (Cargo): 'cargoType' is 'Piano'"), std::string::npos) << r.Error;
}

// A tile's collision shape that cannot collide is refused with the map's cell and the tileset's tile named.
TEST(StageMapReader, RefusesTileShapesThatCannotCollide) {
    // Each pair is a shape and the words its refusal must contain. The tile is 32 pixels square,
    // so the last shape, starting at 16 and 32 wide, ends at 48 and sticks out by 16.
    const std::pair<std::string, std::string> shapes[] = {
        {R"({"id": 1, "x": 0, "y": 16, "width": 32, "height": 0})", "has no area"},
        {R"({"id": 1, "x": 0, "y": 0, "width": 8, "height": 8, "ellipse": true})", "shape ellipse"},
        {R"({"id": 1, "x": 0, "y": 0, "width": 8, "height": 8, "rotation": 30})", "is rotated"},
        {R"({"id": 1, "x": 16, "y": 16, "width": 32, "height": 8})", "reaches outside its tile"},
    };
    for (const auto& [shape, says] : shapes) {
        // The fault is in the tileset this time, so each shape gets its own folder and a
        // ground.tsj written here in place of the fixture's.
        support::TempDir dir("stage");
        dir.Write("ground.tsj", R"({"type": "tileset", "name": "ground", "tilewidth": 32, "tileheight": 32,
          "tilecount": 1, "columns": 0, "tiles": [{"id": 0, "image": "odd.svg", "objectgroup": {"type": "objectgroup",
          "objects": [)" + shape + "]}}]}");
        // A single tile is placed, in column 3 of the last row, so the reported cell can be no
        // other than (3, 3).
        auto r = Read(dir, StageMap("", MapProps(), R"([{"name": "type", "type": "string", "value": "Dust"}])",
                                    "0,0,0,0,0,0, 0,0,0,0,0,0, 0,0,0,0,0,0, 0,0,0,1,0,0"));
        ASSERT_FALSE(r.Layout) << shape;
        // The error has to point both ways: to the cell that uses the tile and to the tile's entry
        // in the tileset. The tile is 0 there because the map's number 1, less the tileset's first
        // number 1, leaves 0.
        for (const std::string& part :
             {std::string("layer 'Ground'"), std::string("cell (3, 3)"), std::string("tile 0 of ground.tsj"), says})
            EXPECT_NE(r.Error.find(part), std::string::npos) << r.Error << " lacks " << part;
    }
}
