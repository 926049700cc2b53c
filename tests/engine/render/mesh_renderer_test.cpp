/*
 * Draws a mesh of two textured triangles, compares pixels at world points inside and outside them,
 * then offers broken index and vertex lists and checks that the good mesh stays.
 */
#include "engine/render/mesh_renderer.hpp"

#include "render_fixture.hpp"

namespace engine {
namespace {

using MeshRendererTest = RenderFixture;

TEST_F(MeshRendererTest, DrawsTexturedTrianglesAtTheObjectAndRefusesBrokenMeshes) {
    auto& mesh = scene.CreateEntity("shard").AddComponent<MeshRenderer>();
    mesh.GetTransform().SetLocalPosition({2, 0, 0});
    // A triangle over the left (red) half of red_blue.svg and one over the right (blue) half.
    std::vector<MeshVertex> v = {{{-2, -1}, {0, 1}},  {{0, -1}, {0.5f, 1}}, {{-2, 1}, {0, 0}},
                                 {{0, 1}, {0.5f, 0}}, {{2, 1}, {1, 0}},     {{2, -1}, {1, 1}}};
    ASSERT_TRUE(mesh.SetMesh(v, {0, 1, 2, 3, 4, 5}));
    mesh.SetTexture(TestAsset("red_blue.svg"), 10);
    Render();
    EXPECT_EQ(At(0.5f, -0.5f), kRed);
    EXPECT_EQ(At(3.5f, 0.5f), kBlue);
    EXPECT_EQ(At(0.5f, 0.7f), kBlack) << "outside both triangles";

    // Half alpha over the black clear leaves 0.5 * 255, about 128, of red.
    mesh.SetColor({1, 1, 1, 0.5f});
    Render();
    EXPECT_TRUE(At(0.5f, -0.5f).Near({128, 0, 0})) << At(0.5f, -0.5f);

    // Two indices make no whole triangle, index 9 is past the six vertices, and a NaN position is
    // refused as well. A refusal keeps the old six indices, so the bounds are still local x -2..2
    // moved by 2, which is 0..4.
    EXPECT_FALSE(mesh.SetMesh(v, {0, 1}));
    EXPECT_FALSE(mesh.SetMesh(v, {0, 1, 9}));
    EXPECT_FALSE(mesh.SetMesh({{{NAN, 0}, {}}, {}, {}}, {0, 1, 2}));
    EXPECT_EQ(mesh.Indices().size(), 6u);
    WorldRect b;
    ASSERT_TRUE(mesh.WorldBounds(b));
    EXPECT_EQ(b.Min, Vec2(0, -1));
    EXPECT_EQ(b.Max, Vec2(4, 1));
}

}  // namespace
}  // namespace engine
