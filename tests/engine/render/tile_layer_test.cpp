#include "engine/render/tile_layer.hpp"

#include "render_fixture.hpp"

namespace engine {
namespace {

using TileLayerTest = RenderFixture;

TEST_F(TileLayerTest, MapsCellsToWorldAndBack) {
    auto& tiles = scene.CreateEntity("ground").AddComponent<TileLayer>();
    tiles.GetTransform().SetLocalPosition({1, 1, 0});
    tiles.SetCellSize({0.5f, 0.5f});
    EXPECT_EQ(tiles.CellToWorld({0, 0}), Vec2(1.25f, 1.25f));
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
    EXPECT_EQ(At(-2.5f, -1.2f), kGreen) << "the image's top half";
    EXPECT_EQ(At(-2.5f, -1.8f), kYellow);

    tiles.SetColor({0, 1, 1, 1});
    Render();
    EXPECT_EQ(At(0.5f, 0.5f), kBlack);
    EXPECT_EQ(At(1.5f, 0.5f), kBlue);
    WorldRect b;
    ASSERT_TRUE(tiles.WorldBounds(b));
    EXPECT_EQ(b.Min, Vec2(-3, -2));
    EXPECT_EQ(b.Max, Vec2(2, 1));
}

}  // namespace
}  // namespace engine
