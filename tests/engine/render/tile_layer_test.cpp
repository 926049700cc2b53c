/*
 * Checks a grid of coloured or pictured tiles: the mapping between cells and world, change
 * reports, drawing and reuse of a finished picture. Cells are addressed by integer column and row
 * from the object's position, and edits raise both a version number and a signal. A layer that
 * stays still is drawn tile by tile once and then copied, until an edit or a camera move forces
 * direct drawing again. The last test compares both ways by reading the same pixels after each.
 */
#include "engine/render/tile_layer.hpp"

#include "render_fixture.hpp"

namespace engine {
namespace {

using TileLayerTest = RenderFixture;

TEST_F(TileLayerTest, MapsCellsToWorldAndBack) {
    auto& tiles = scene.CreateEntity("ground").AddComponent<TileLayer>();
    tiles.GetTransform().SetLocalPosition({1, 1, 0});
    tiles.SetCellSize({0.5f, 0.5f});
    // A cell maps to its centre: 1 + 0.5 / 2 = 1.25.
    EXPECT_EQ(tiles.CellToWorld({0, 0}), Vec2(1.25f, 1.25f));
    // Cells are found by rounding down, not towards zero: y 0.9 is (0.9 - 1) / 0.5 = -0.2, which
    // is row -1. A point exactly on an edge belongs to the cell that starts there.
    const std::pair<Vec2, Vec2Int> cases[] = {
        {{1.1f, 1.1f}, {0, 0}}, {{1.9f, 0.9f}, {1, -1}}, {{0.99f, 1}, {-1, 0}}, {{-1, -1}, {-4, -4}}};
    for (auto [w, cell] : cases) EXPECT_EQ(tiles.WorldToCell(w), cell) << w.ToString();
    tiles.SetCellSize({0, 1});  // refused
    EXPECT_EQ(tiles.CellSize(), Vec2(0.5f, 0.5f));
}

TEST_F(TileLayerTest, KeepsCellsInRowOrderAndReportsChanges) {
    auto& tiles = scene.CreateEntity("ground").AddComponent<TileLayer>();
    int changes = 0;
    auto sub = tiles.OnTilesChanged.Subscribe([&] { ++changes; });
    tiles.SetTile({3, 1}, Color{1, 0, 0, 1});
    tiles.SetTile({-2, 0}, Color{1, 0, 0, 1});
    tiles.SetTile({0, 1}, Color{0, 1, 0, 1});
    tiles.ClearTile({7, 7});  // nothing there: no change
    // The order is by row and then column, whatever order the tiles were set in: (0, 1) comes
    // before (3, 1) although it was added later.
    EXPECT_EQ(tiles.Cells(), (std::vector<Vec2Int>{{-2, 0}, {0, 1}, {3, 1}}));
    EXPECT_EQ(changes, 3);
    EXPECT_EQ(tiles.Version(), 3u);
    ASSERT_NE(tiles.GetTile({0, 1}), nullptr);
    EXPECT_EQ(tiles.GetTile({0, 1})->Tint, Color(0, 1, 0, 1));
    tiles.ClearTile({0, 1});
    EXPECT_FALSE(tiles.HasTile({0, 1}));
    EXPECT_EQ(changes, 4);
}

TEST_F(TileLayerTest, DrawsEachTileInItsColourTimesTheLayerColour) {
    auto& tiles = scene.CreateEntity("ground").AddComponent<TileLayer>();
    tiles.SetTile({0, 0}, Color{1, 0, 0, 1});
    tiles.SetTile({1, 0}, Color{0, 0, 1, 1});
    tiles.SetTile({-3, -2}, Tile{{1, 1, 1, 1}, TestAsset("top_bottom.svg")});
    Render();
    EXPECT_EQ(At(0.5f, 0.5f), kRed);
    EXPECT_EQ(At(1.5f, 0.5f), kBlue);
    EXPECT_EQ(At(-0.5f, 0.5f), kBlack);
    // Cell (-3, -2) spans y -2 to -1, so its middle is -1.5 and y = -1.2 is in the upper half.
    EXPECT_EQ(At(-2.5f, -1.2f), kGreen) << "the image's top half";
    EXPECT_EQ(At(-2.5f, -1.8f), kYellow);

    // The colours multiply per channel: red (1, 0, 0) times (0, 1, 1) is black, while blue keeps
    // its full value.
    tiles.SetColor({0, 1, 1, 1});
    Render();
    EXPECT_EQ(At(0.5f, 0.5f), kBlack);
    EXPECT_EQ(At(1.5f, 0.5f), kBlue);
    WorldRect b;
    ASSERT_TRUE(tiles.WorldBounds(b));
    EXPECT_EQ(b.Min, Vec2(-3, -2));
    // The upper bound is the far edge of the last cell, so column 1 ends at x = 2.
    EXPECT_EQ(b.Max, Vec2(2, 1));
}

TEST_F(TileLayerTest, FlipsATilesPictureAsMapEditorsDo) {
    auto& tiles = scene.CreateEntity("ground").AddComponent<TileLayer>();
    Tile leftRight{{1, 1, 1, 1}, TestAsset("red_blue.svg")};
    leftRight.FlipH = true;
    tiles.SetTile({0, 0}, leftRight);
    Tile upsideDown{{1, 1, 1, 1}, TestAsset("top_bottom.svg")};
    upsideDown.FlipV = true;
    tiles.SetTile({1, 0}, upsideDown);
    Tile diagonal{{1, 1, 1, 1}, TestAsset("top_bottom.svg")};
    diagonal.FlipD = true;  // the top half turns into the left half
    tiles.SetTile({-1, 0}, diagonal);
    Render();
    EXPECT_EQ(At(0.2f, 0.5f), kBlue);
    EXPECT_EQ(At(0.8f, 0.5f), kRed);
    EXPECT_EQ(At(1.5f, 0.8f), kYellow);
    EXPECT_EQ(At(1.5f, 0.2f), kGreen);
    // The diagonal flip swaps the picture's axes, so green, once on top, fills the left half of
    // cell -1 and yellow the right.
    EXPECT_EQ(At(-0.8f, 0.5f), kGreen);
    EXPECT_EQ(At(-0.2f, 0.5f), kYellow);
}

TEST_F(TileLayerTest, AStillLayerIsDrawnOnceAndThenCopiedLookingTheSame) {
    auto& tiles = scene.CreateEntity("ground").AddComponent<TileLayer>();
    tiles.SetTile({0, 0}, Color{1, 0, 0, 0.5f});
    tiles.SetTile({1, 0}, Tile{{1, 1, 1, 1}, TestAsset("top_bottom.svg")});
    tiles.SetTile({2, 0}, Tile{{0, 0, 1, 0.5f}, TestAsset("top_bottom.svg")});
    // The points cover a half-transparent colour, both halves of an opaque picture, a
    // half-transparent tinted picture and an empty cell, so a copy that treats one of them
    // differently shows up.
    const std::pair<float, float> probes[] = {{0.5f, 0.5f}, {1.5f, 0.8f}, {1.5f, 0.2f}, {2.5f, 0.8f}, {-0.5f, 0.5f}};
    auto look = [&] {
        std::vector<Rgb> px;
        for (auto [x, y] : probes) px.push_back(At(x, y));
        return px;
    };
    // A difference of 2 per channel is allowed for rounding in the extra copy. Both lists come
    // from look, so they have equal length.
    auto near = [](const std::vector<Rgb>& a, const std::vector<Rgb>& b) {
        for (size_t i = 0; i < a.size(); ++i)
            if (!a[i].Near(b[i], 2)) return false;
        return true;
    };

    Render();
    EXPECT_FALSE(tiles.DrawnFromCache()) << "the first frame draws the tiles";
    const auto direct = look();
    EXPECT_TRUE(direct[0].Near({128, 0, 0}, 3)) << direct[0] << ": half red over black";
    Render();
    ASSERT_TRUE(tiles.DrawnFromCache()) << "a layer that stayed put is kept";
    // Blending the half-red tile into the copy and then blending the copy again would leave about
    // 64 instead of 128.
    EXPECT_TRUE(near(look(), direct)) << "alpha is blended once, not twice";
    Render();
    EXPECT_TRUE(tiles.DrawnFromCache());

    // A recoloured tile shows at once, and the new look is kept from the next frame on.
    ASSERT_TRUE(tiles.SetTileTint({0, 0}, Color{0, 1, 0, 1}));
    EXPECT_FALSE(tiles.SetTileTint({5, 5}, Color{0, 1, 0, 1})) << "no tile there";
    // The edit makes the kept picture stale, so this frame draws directly and the one after it can
    // copy again.
    Render();
    EXPECT_FALSE(tiles.DrawnFromCache());
    EXPECT_EQ(At(0.5f, 0.5f), kGreen);
    Render();
    EXPECT_TRUE(tiles.DrawnFromCache());
    EXPECT_EQ(At(0.5f, 0.5f), kGreen);

    // While the camera moves the layer is drawn tile by tile, in the right place.
    for (int i = 1; i <= 3; ++i) {
        // The probes stay on the same world points as the camera moves; at camera x = 0.9, world x
        // 0.5 is read at pixel 100 + 10 * (0.5 - 0.9) = 96.
        camera->GetTransform().SetLocalPosition({0.3f * float(i), 0, Camera2D::kDefaultZ});
        Render();
        EXPECT_FALSE(tiles.DrawnFromCache()) << i;
        EXPECT_EQ(At(0.5f, 0.5f), kGreen) << i;
        EXPECT_EQ(At(-0.5f, 0.5f), kBlack) << i;
    }
    // The camera has not moved since the last frame, so copying resumes, and the copy must match
    // the new camera position.
    Render();
    EXPECT_TRUE(tiles.DrawnFromCache());
    EXPECT_EQ(At(0.5f, 0.5f), kGreen);
    EXPECT_EQ(At(-0.5f, 0.5f), kBlack);
}

}  // namespace
}  // namespace engine
