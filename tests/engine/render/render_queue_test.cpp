/*
 * Checks which of several overlapping sprites ends up on top, mostly by giving them plain tints
 * and reading one pixel they share. Layer, order, depth and tree position are tried as sort keys,
 * then a sorting group that makes its children sort as one. One test also asks the queue directly
 * for its back-to-front list. The layer list is shared static state, so it has to be put back
 * after a test changes it.
 */
#include "engine/render/render_queue.hpp"

#include "engine/render/sorting_group.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "render_fixture.hpp"

namespace engine {
namespace {

class RenderQueueTest : public RenderFixture {
protected:
    // The white image makes the drawn colour equal to the tint, so a pixel names the sprite that
    // won.
    SpriteRenderer& Square(const std::string& name, Color tint, Entity* parent = nullptr) {
        Entity& e = parent ? parent->CreateChild(name) : scene.CreateEntity(name);
        auto& s = e.AddComponent<SpriteRenderer>(Sprite{TestAsset("white.svg"), 8.f});
        s.SetColor(tint);
        return s;
    }
};

struct Placement {
    std::string layer = SortingLayers::kDefault;
    int order = 0;
    float z = 0;
};

TEST_F(RenderQueueTest, DrawsByLayerThenOrderThenDepthThenTreeOrder) {
    struct Case {
        const char* what;
        Placement red;  // made first
        Placement blue;
        Rgb top;
    };
    // Red is made first, so tree order favours blue, and red can win only through a stronger key.
    // Where it can, a weaker key also pulls the other way: order 1 at z 5 still beats order 0 at z
    // -5.
    const Case cases[] = {
        {"later in the tree wins a tie", {}, {}, kBlue},
        {"higher layer wins over order", {"UiForeground", -5}, {"Default", 50}, kRed},
        {"higher order wins in a layer", {"Default", 5}, {"Default", 0}, kRed},
        {"nearer z wins at equal order", {"Default", 0, -1}, {"Default", 0, 2}, kRed},
        {"order beats z", {"Default", 1, 5}, {"Default", 0, -5}, kRed},
        {"unknown layer counts as Default", {"NoSuchLayer", 1}, {"Default", 0}, kRed},
    };
    for (const Case& c : cases) {
        // Starting from an empty scene keeps the squares of earlier cases from covering these.
        ResetScene();
        auto& red = Square("red", {1, 0, 0, 1});
        auto& blue = Square("blue", {0, 0, 1, 1});
        for (auto [r, p] : {std::pair{&red, c.red}, std::pair{&blue, c.blue}}) {
            r->SetSortingLayerName(p.layer);
            r->SetSortingOrder(p.order);
            r->GetTransform().SetLocalPosition({0, 0, p.z});
        }
        Render();
        EXPECT_EQ(At(0.5f, 0.5f), c.top) << c.what;
    }
    EXPECT_TRUE(Log::HasLineContaining("NoSuchLayer"));
}

TEST_F(RenderQueueTest, SortingGroupSortsItsRenderersAsOneUnit) {
    Entity& groupObject = scene.CreateEntity("group");
    auto& group = groupObject.AddComponent<SortingGroup>();
    group.SetSortingOrder(10);
    auto& inner = Square("inner-blue", {0, 0, 1, 1}, &groupObject);
    // On their own, orders -100 and -50 would put both children under the red sprite at 5; inside
    // the group they only rank the children against each other.
    inner.SetSortingOrder(-100);
    auto& innerTop = Square("inner-green", {0, 1, 0, 1}, &groupObject);
    innerTop.SetSortingOrder(-50);
    innerTop.GetTransform().SetLocalPosition({2, 0, 0});
    auto& outside = Square("red", {1, 0, 0, 1});
    outside.SetSortingOrder(5);
    // Stretched tenfold in x, red lies behind both the blue sprite and the green one 2 units to
    // the right.
    outside.GetTransform().SetLocalScale({10, 1, 1});

    Render();
    EXPECT_EQ(At(0.2f, 0.2f), kBlue) << "the group at order 10 is above order 5";
    EXPECT_EQ(At(2.2f, 0.2f), kGreen);

    RenderQueue q;
    // Submitted out of order on purpose. The result runs back to front: red at 5, then the group
    // at 10 with -100 before -50.
    for (auto* r : std::vector<Renderer2D*>{&outside, &innerTop, &inner}) q.Submit(*r);
    EXPECT_EQ(q.Sorted(), (std::vector<Renderer2D*>{&outside, &inner, &innerTop}));

    group.SetEnabled(false);
    Render();
    EXPECT_EQ(At(0.2f, 0.2f), kRed) << "without the group the sprites' own orders count";
}

TEST(SortingLayers, KeepsDefaultAndTheGivenOrder) {
    // The repeated name is dropped and the absent Default is put in front.
    SortingLayers::Set({"Back", "Back", "UiForeground"});
    EXPECT_EQ(SortingLayers::Names(), (std::vector<std::string>{"Default", "Back", "UiForeground"}));
    EXPECT_LT(SortingLayers::IndexOf("Back"), SortingLayers::IndexOf("UiForeground"));
    // A list that names Default keeps it where it stands, here at index 1, and replaces the
    // earlier names altogether.
    SortingLayers::Set({"Back", "Default", "Front"});
    EXPECT_EQ(SortingLayers::IndexOf("Default"), 1);
    EXPECT_FALSE(SortingLayers::Has("UiForeground"));
    // This test has no fixture to restore the layers, so it does so itself.
    SortingLayers::Reset();
    EXPECT_EQ(SortingLayers::Names(), (std::vector<std::string>{"Default", "UiForeground"}));
}

}  // namespace
}  // namespace engine
