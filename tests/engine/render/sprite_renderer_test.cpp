/*
 * Draws sprites with known colour patterns and reads pixels to check placement, flipping, tint and
 * the sliced and tiled modes. Make builds each sprite at 10 pixels per unit, so image pixels
 * convert to world units by dividing by ten. A test changes the sprite or its transform, renders
 * again and probes points whose colours follow from the pattern. Size and bounds are checked
 * without drawing, and a missing image or a broken scale must not stop the frame.
 */
#include "engine/render/sprite_renderer.hpp"

#include "render_fixture.hpp"

namespace engine {
namespace {

// red_blue.svg is 40 x 20 px, red on the left half, blue on the right; at 10 px per unit it is 4 x 2 units.
class SpriteRendererTest : public RenderFixture {
protected:
    SpriteRenderer& Make(const std::string& file, Entity* parent = nullptr) {
        Entity& e = parent ? parent->CreateChild("sprite") : scene.CreateEntity("sprite");
        return e.AddComponent<SpriteRenderer>(Sprite{TestAsset(file), 10.f});
    }
};

TEST_F(SpriteRendererTest, FollowsTheWorldTransformPivotAndFlip) {
    struct Case {
        const char* what;
        Vec3 pos{};
        float angle = 0;
        Vec3 scale{1, 1, 1};
        Vec2 pivot{0.5f, 0.5f};
        bool flipX = false;
        std::vector<std::pair<Vec2, Rgb>> probes;
    };
    // Probes follow from turning the picture's own points: the red centre (-1, 0) turned by 90
    // degrees lands on (0, -1). At 45 degrees, (-0.8, -0.8) is 1.13 units along the red side,
    // while (-1.2, 1.2) is 1.7 units off the long axis, beyond the half height of 1.
    const Case cases[] = {
        {"plain", {}, 0, {1, 1, 1}, {0.5f, 0.5f}, false, {{{-1, 0}, kRed}, {{1, 0}, kBlue}, {{-2.5f, 0}, kBlack}}},
        {"flip x", {}, 0, {1, 1, 1}, {0.5f, 0.5f}, true, {{{-1, 0}, kBlue}, {{1, 0}, kRed}}},
        {"mirrored by scale", {}, 0, {-1, 1, 1}, {0.5f, 0.5f}, false, {{{-1, 0}, kBlue}, {{1, 0}, kRed}}},
        {"moved", {3, 1, 0}, 0, {1, 1, 1}, {0.5f, 0.5f}, false, {{{2, 1}, kRed}, {{4, 1}, kBlue}, {{0, 0}, kBlack}}},
        {"turned 90 degrees",
         {},
         90,
         {1, 1, 1},
         {0.5f, 0.5f},
         false,
         {{{0, -1}, kRed}, {{0, 1}, kBlue}, {{-1.5f, 0}, kBlack}}},
        {"turned 45 degrees",
         {},
         45,
         {1, 1, 1},
         {0.5f, 0.5f},
         false,
         {{{-0.8f, -0.8f}, kRed}, {{0.8f, 0.8f}, kBlue}, {{-1.2f, 1.2f}, kBlack}}},
        {"turned -90 degrees", {}, -90, {1, 1, 1}, {0.5f, 0.5f}, false, {{{0, 1}, kRed}, {{0, -1}, kBlue}}},
        {"scaled", {}, 0, {2, 2, 1}, {0.5f, 0.5f}, false, {{{-3, 1.5f}, kRed}, {{3, -1.5f}, kBlue}}},
        {"bottom-left pivot",
         {},
         0,
         {1, 1, 1},
         {0, 0},
         false,
         {{{1, 1}, kRed}, {{3, 1}, kBlue}, {{-1, 0.5f}, kBlack}, {{1, -0.5f}, kBlack}}},
    };
    for (const Case& c : cases) {
        ResetScene();
        auto& s = Make("red_blue.svg");
        // The pivot is part of the sprite value, so the sprite is copied, changed and set back,
        // while the flip is a setting of the renderer.
        Sprite sp = s.GetSprite();
        sp.Pivot = c.pivot;
        s.SetSprite(sp);
        s.SetFlipX(c.flipX);
        auto& t = s.GetTransform();
        t.SetLocalPosition(c.pos);
        t.SetLocalAngle(c.angle);
        t.SetLocalScale(c.scale);
        Render();
        for (auto [p, want] : c.probes) EXPECT_EQ(At(p.x, p.y), want) << c.what << " at " << p.ToString();
    }
}

TEST_F(SpriteRendererTest, FollowsItsParentAndFlipsVertically) {
    Entity& parent = scene.CreateEntity("parent");
    parent.GetTransform().SetLocalPosition({-5, 0, 0});
    parent.GetTransform().SetLocalAngle(180);
    auto& s = Make("top_bottom.svg", &parent);  // green top, yellow bottom, 2 x 2 units
    Render();
    // The green centre at local (0, 0.5) turns by 180 degrees to (0, -0.5) and then moves with the
    // parent to (-5, -0.5).
    EXPECT_EQ(At(-5, -0.5f), kGreen) << "turned upside down with its parent";
    EXPECT_EQ(At(-5, 0.5f), kYellow);
    // The flip happens in the sprite's own space, before the parent's turn, so the two cancel out.
    s.SetFlipY(true);
    Render();
    EXPECT_EQ(At(-5, -0.5f), kYellow);
}

TEST_F(SpriteRendererTest, TintMultipliesAndBlendsWithAlpha) {
    auto& s = Make("white.svg");
    // The image is white, so the pixel shows the tint itself: 0.5 green becomes about 128.
    s.SetColor({1, 0.5f, 0, 1});
    Render();
    EXPECT_TRUE(At(0, 0).Near({255, 128, 0})) << At(0, 0);
    // Here alpha does the halving: full blue at 0.5 over black is again about 128.
    s.SetColor({0, 0, 1, 0.5f});
    Render();
    EXPECT_TRUE(At(0, 0).Near({0, 0, 128})) << At(0, 0);
    s.SetColor({1, 1, 1, 0});
    Render();
    EXPECT_EQ(At(0, 0), kBlack);
}

TEST_F(SpriteRendererTest, SlicedKeepsBordersAndStretchesTheMiddle) {
    // nine_slice.svg: 30 x 30 px, a 10 px green frame around white; 1 unit of frame at 10 px per unit.
    auto& s = Make("nine_slice.svg");
    Sprite sp = s.GetSprite();
    sp.Border = {10, 10, 10, 10};
    s.SetSprite(sp);
    s.SetDrawMode(SpriteDrawMode::Sliced);
    s.SetSize({6, 3});
    Render();
    EXPECT_EQ(s.Size(), Vec2(6, 3));
    // The frame stays 1 unit wide, from x -3 to -2, so -1.8 is white. Plain stretching of 30 px to
    // 6 units would widen it to 2 units and make that point green.
    const std::pair<Vec2, Rgb> probes[] = {{{-2.5f, 0}, kGreen}, {{-1.8f, 0}, kWhite}, {{0, 0}, kWhite},
                                           {{1.8f, 0}, kWhite},  {{2.5f, 0}, kGreen},  {{0, 1.2f}, kGreen},
                                           {{0, -1.2f}, kGreen}, {{3.5f, 0}, kBlack}};
    for (auto [p, want] : probes) EXPECT_EQ(At(p.x, p.y), want) << p.ToString();

    // The same size in simple mode is ignored: the sprite keeps its own 3 x 3.
    s.SetDrawMode(SpriteDrawMode::Simple);
    Render();
    EXPECT_EQ(s.Size(), Vec2(3, 3));
    // The 3 x 3 sprite ends at x = -1.5, so -2.5 is now empty and -1.2 lies in the frame.
    EXPECT_EQ(At(-2.5f, 0), kBlack);
    EXPECT_EQ(At(-1.2f, 0), kGreen);
}

TEST_F(SpriteRendererTest, TiledRepeatsAtTheSpriteSizeAndCutsTheLastTile) {
    auto& s = Make("red_blue.svg");
    s.SetDrawMode(SpriteDrawMode::Tiled);
    s.SetSize({6, 2});  // one full 4-unit tile from x = -3, then half a tile
    Render();
    // The full tile is red up to x = -1 and blue up to 1. The cut tile shows just the red half of
    // the image, so 2.5 is red; a whole tile squeezed into that space would be blue there.
    const std::pair<float, Rgb> probes[] = {{-2.5f, kRed}, {-0.5f, kBlue}, {1.5f, kRed}, {2.5f, kRed}, {3.5f, kBlack}};
    for (auto [x, want] : probes) EXPECT_EQ(At(x, 0), want) << x;

    // Offset by a quarter tile: the first tile starts 1 unit into the image.
    s.SetTileOffset({1.25f, 0});
    Render();
    // The whole part of 1.25 drops out, leaving a shift of 0.25 * 4 = 1 unit: red to x = -2, blue
    // to 0, red to 2, then blue.
    const std::pair<float, Rgb> shifted[] = {{-2.5f, kRed}, {-1.5f, kBlue}, {0.5f, kRed}, {2.5f, kBlue}};
    for (auto [x, want] : shifted) EXPECT_EQ(At(x, 0), want) << "offset, " << x;
    s.SetTileOffset({});

    // A very long strip of a tiny tile still draws (stretched past the tile limit) without stalling.
    s.SetSize({1e6f, 2});
    Render();
    EXPECT_NE(At(0, 0), kBlack);
}

TEST_F(SpriteRendererTest, ReportsItsSizeAndBoundsInWorldUnits) {
    auto& s = Make("red_blue.svg");
    EXPECT_EQ(s.SpritePixelSize(), Vec2Int(40, 20));
    EXPECT_EQ(s.SpriteSize(), Vec2(4, 2));
    s.GetTransform().SetLocalPosition({1, 1, 0});
    s.GetTransform().SetLocalAngle(90);
    WorldRect b;
    ASSERT_TRUE(s.WorldBounds(b));
    // Turned by 90 degrees, the 4 x 2 sprite is 2 wide and 4 high around (1, 1), which gives x
    // 0..2 and y -1..3.
    EXPECT_EQ(b.Min, Vec2(0, -1));
    EXPECT_EQ(b.Max, Vec2(2, 3));
}

TEST_F(SpriteRendererTest, MissingImageShowsMagentaAndNamesTheFile) {
    auto& s = Make("no_such_sprite.png");
    Render();
    // The second frame is there to show that the error is not logged again.
    Render();
    // The 32 px placeholder starts with a magenta check in its top-left corner.
    EXPECT_EQ(At(-1.2f, 1.2f), kMagenta);
    int errors = 0;
    for (auto& l : Log::Captured())
        if (l.Level == LogLevel::Error && l.Text.find("no_such_sprite.png") != std::string::npos) ++errors;
    EXPECT_EQ(errors, 1) << "reported once, not every frame";
    // The reported size stays zero even though a placeholder is drawn, so callers can't take the
    // placeholder's size for the image's.
    EXPECT_EQ(s.SpritePixelSize(), Vec2Int(0, 0));
}

TEST_F(SpriteRendererTest, BrokenTransformsDrawNothingAndDoNotCrash) {
    auto& s = Make("red_blue.svg");
    // Zero, NaN and infinity are tried on the same sprite. With a usable scale the probe at (-1,
    // 0) would be red.
    for (Vec3 scale : {Vec3{0, 1, 1}, Vec3{NAN, 1, 1}, Vec3{INFINITY, 1, 1}}) {
        s.GetTransform().SetLocalScale(scale);
        Render();
        EXPECT_EQ(At(-1, 0), kBlack) << scale.ToString();
    }
}

}  // namespace
}  // namespace engine
