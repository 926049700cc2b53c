/*
 * Checks the path from outlines and tile grids to working collision shapes. The first two tests
 * exercise pure geometry: splitting an outline into convex pieces and merging solid cells into
 * rectangles. The others build objects in a scene and compare overlap queries, mass values and
 * resting heights after changes to scale, parent, body or trigger flag. Changes made through a
 * transform or a parent are followed by a step before they are checked, because the shapes catch
 * up then.
 */
#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include <cmath>

#include "engine/physics/convex_decomposition.hpp"
#include "engine/physics/polygon_collider.hpp"
#include "engine/physics/tile_collider.hpp"
#include "physics_fixture.hpp"

namespace physics_test {

TEST(ConvexDecomposition, PiecesAreConvexSmallAndCoverTheOutline) {
    auto circle = [](int n, float r) {
        std::vector<Vec2> p;
        for (int i = 0; i < n; ++i) p.push_back({r * std::cos(6.2831853f * i / n), r * std::sin(6.2831853f * i / n)});
        return p;
    };
    // Clockwise order gives a negative signed area, hence the fabs in the area check below.
    std::vector<Vec2> clockwiseL{{0, 0}, {0, 2}, {1, 2}, {1, 1}, {2, 1}, {2, 0}};
    std::vector<Vec2> star;
    for (int i = 0; i < 10; ++i) {
        // The radius alternates between 1 and 0.4, which makes a five-pointed star with five
        // inward corners.
        float r = i % 2 ? 0.4f : 1.f, a = 6.2831853f * i / 10;
        star.push_back({r * std::cos(a), r * std::sin(a)});
    }
    struct Case {
        const char* name;
        std::vector<Vec2> outline;
        size_t maxPieces;
    } cases[] = {
        {"square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 1},
        {"square with repeated and collinear points", {{0, 0}, {0.5f, 0}, {1, 0}, {1, 0}, {1, 1}, {0, 1}}, 1},
        {"clockwise L", clockwiseL, 2},
        {"12-gon (convex, too many points)", circle(12, 1), 2},
        {"star", star, 6},
    };
    for (auto& c : cases) {
        auto pieces = ConvexDecomposition::Split(c.outline);
        ASSERT_FALSE(pieces.empty()) << c.name;
        EXPECT_LE(pieces.size(), c.maxPieces) << c.name;
        float area = 0;
        for (auto& p : pieces) {
            // Box2D polygons hold at most 8 vertices by default. Cutting the 12-gon along one
            // diagonal shares two corners, so its 14 vertices can be split 7 and 7, and two pieces
            // are enough.
            EXPECT_LE(p.size(), 8u) << c.name;
            EXPECT_TRUE(ConvexDecomposition::IsConvex(p)) << c.name;
            // A positive area means the piece runs counter-clockwise, whichever way the outline
            // was given.
            EXPECT_GT(ConvexDecomposition::SignedArea(p), 0) << c.name;
            area += ConvexDecomposition::SignedArea(p);
        }
        // The sum would be off if a piece were missing or if one covered part of another.
        EXPECT_NEAR(area, std::fabs(ConvexDecomposition::SignedArea(c.outline)), 1e-4f) << c.name;
    }
    EXPECT_TRUE(ConvexDecomposition::Split({{0, 0}, {1, 1}, {2, 2}}).empty());  // no area
    EXPECT_TRUE(ConvexDecomposition::Split({{0, 0}, {NAN, 1}, {2, 0}}).empty());
}

TEST(TileCollider, MergesSolidCellsIntoFewRectangles) {
    // y up: row 0 is the bottom row.
    std::vector<uint8_t> grid = {
        1, 1, 1, 1,  //
        1, 1, 0, 0,  //
        1, 1, 0, 1,  //
    };
    auto rects = TileCollider::MergeCells(4, 3, grid);
    // The bottom row merges into one 4 by 1 strip. The two left columns of the rows above form a 2
    // by 2 block, and the lone cell at the top right stays by itself.
    EXPECT_EQ(rects, (std::vector<TileRect>{{0, 0, 4, 1}, {0, 1, 2, 2}, {3, 2, 1, 1}}));
    int cells = 0;
    for (auto& r : rects) cells += r.Width * r.Height;
    // 4 + 4 + 1 covers the nine solid cells, so none is lost or counted twice.
    EXPECT_EQ(cells, 9);
    EXPECT_TRUE(TileCollider::MergeCells(3, 3, grid).empty());  // size mismatch
}

class PhysicsColliders : public PhysicsFixture {};

TEST_F(PhysicsColliders, ShapesFollowScaleAndMirroring) {
    Entity& e = scene.CreateEntity("shape");
    // Size 1 at offset 2 spans x from 1.5 to 2.5. Doubling the x scale stretches the offset too,
    // giving 3 to 5, so 4.9 is then inside and 2.4 outside.
    auto& box = e.AddComponent<BoxCollider>(Vec2{1, 1}, Vec2{2, 0});
    EXPECT_TRUE(box.OverlapPoint({2.4f, 0}));
    e.GetTransform().SetLocalScale({2, 1, 1});
    Steps(1);  // scale changes rebuild before the next step
    EXPECT_TRUE(box.OverlapPoint({4.9f, 0}));
    EXPECT_FALSE(box.OverlapPoint({2.4f, 0}));

    // A right triangle pointing right; mirrored, it points left (winding reversed, still valid in Box2D).
    Entity& m = scene.CreateEntity("mirror");
    m.GetTransform().SetPosition({0, 5, 0});
    auto& tri = m.AddComponent<PolygonCollider>(std::vector<Vec2>{{0, 0}, {1, 0}, {0, 1}});
    EXPECT_TRUE(tri.OverlapPoint({0.2f, 5.2f}));
    m.GetTransform().SetLocalScale({-1, 1, 1});
    Steps(1);
    EXPECT_TRUE(tri.OverlapPoint({-0.2f, 5.2f}));
    EXPECT_FALSE(tri.OverlapPoint({0.2f, 5.2f}));
    // The points keep the order they were given in, mirrored or not: the second one, local (1, 0),
    // is now at x = -1.
    EXPECT_NEAR(tri.WorldPoints()[1].x, -1, 1e-5f);

    // Under a scaled parent, a circle takes the larger axis.
    Entity& parent = scene.CreateEntity("parent");
    parent.GetTransform().SetLocalScale({1, 3, 1});
    Entity& child = parent.CreateChild("ball");
    auto& circle = child.AddComponent<CircleCollider>(0.5f);
    // 0.5 times the larger scale, 3, is 1.5. The point at x = 1.4 lies inside although the x axis
    // itself is not scaled.
    EXPECT_NEAR(circle.WorldRadius(), 1.5f, 1e-5f);
    EXPECT_TRUE(circle.OverlapPoint({1.4f, 0}));
}

TEST_F(PhysicsColliders, ExplicitMassSurvivesShapeRebuilds) {
    Entity& e = Box("crate", {0, 0}, {1, 1}, 5);
    auto* rb = e.GetComponent<RigidBody>();
    EXPECT_FLOAT_EQ(rb->B2Body()->GetMass(), 5);
    float inertia = rb->Inertia();
    // A solid box has inertia m (w² + h²) / 12, here about 0.83. Doubling both sides at the same
    // mass makes it four times as large.
    EXPECT_NEAR(inertia, 5.f * (1 + 1) / 12, 1e-4f);
    e.GetComponent<BoxCollider>()->SetSize({2, 2});
    EXPECT_FLOAT_EQ(rb->B2Body()->GetMass(), 5);
    EXPECT_NEAR(rb->Inertia(), 4 * inertia, 1e-4f);
    // Half scale brings the 2 by 2 box back to 1 by 1 in the world, so the first inertia returns.
    e.GetTransform().SetLocalScale({0.5f, 0.5f, 1});
    Steps(1);
    EXPECT_FLOAT_EQ(rb->B2Body()->GetMass(), 5);
    EXPECT_NEAR(rb->Inertia(), inertia, 1e-4f);
    // A collider on a child object off-centre moves the centre of mass, not the mass.
    Entity& arm = e.CreateChild("arm");
    arm.GetTransform().SetLocalPosition({3, 0, 0});
    arm.AddComponent<BoxCollider>(Vec2{2, 2});
    EXPECT_FLOAT_EQ(rb->B2Body()->GetMass(), 5);
    EXPECT_EQ(rb->Colliders().size(), 2u);
    // Under the half scale the arm is a 1 by 1 box at x = 1.5, as large as the crate, so the
    // common centre lies near 0.75.
    EXPECT_GT(rb->WorldCenterOfMass().x, 0.5f);
    // Triggers add no mass distribution.
    arm.GetComponent<BoxCollider>()->SetTrigger(true);
    EXPECT_NEAR(rb->WorldCenterOfMass().x, 0, 1e-4f);
}

TEST_F(PhysicsColliders, ColliderMovesToTheNearestBodyAsBodiesComeAndGo) {
    Entity& root = scene.CreateEntity("root");
    Entity& part = root.CreateChild("part");
    auto& box = part.AddComponent<BoxCollider>();
    EXPECT_EQ(box.AttachedBody(), nullptr);  // an implicit static body
    EXPECT_TRUE(box.HasShapes());

    auto& rootBody = root.AddComponent<RigidBody>();
    EXPECT_EQ(box.AttachedBody(), &rootBody);
    auto& partBody = part.AddComponent<RigidBody>();
    EXPECT_EQ(box.AttachedBody(), &partBody);
    part.RemoveComponent(partBody);
    EndFrame();
    // With the nearer body gone, the collider falls back to the next one up its parents.
    EXPECT_EQ(box.AttachedBody(), &rootBody);
    EXPECT_TRUE(box.HasShapes());

    // Reparenting under another body hands the collider over at the next step.
    Entity& other = Box("other", {5, 0}, {1, 1});
    part.SetParent(&other, true);
    Steps(1);
    EXPECT_EQ(box.AttachedBody(), other.GetComponent<RigidBody>());
    // The other object's own box plus the one handed over.
    EXPECT_EQ(other.GetComponent<RigidBody>()->Colliders().size(), 2u);
}

TEST_F(PhysicsColliders, TriggerFlagToggledAtRunTime) {
    Ground("floor", {0, -0.5f}, {4, 1}).GetComponent<BoxCollider>()->SetTrigger(true);
    Entity& box = Box("box", {0, 0.3f}, {0.5f, 0.5f});
    Steps(10);
    // Resting on the floor, whose top is at 0, would leave the centre at 0.25, so a height below
    // 0.1 means nothing held the box.
    EXPECT_LT(box.GetTransform().Position().y, 0.1f);  // falls through the trigger
    box.GetTransform().SetPosition({0, 0.3f, 0});
    // The fall has built up speed, which must not carry over into the second half.
    box.GetComponent<RigidBody>()->SetVelocity({});
    scene.FindRoot("floor")->GetComponent<BoxCollider>()->SetTrigger(false);
    Steps(30);
    EXPECT_NEAR(box.GetTransform().Position().y, 0.25f, 0.03f);
}

TEST_F(PhysicsColliders, TileGroundIsSolidInsideForOverlapQueries) {
    Entity& ground = scene.CreateEntity("ground");
    auto& tiles = ground.AddComponent<TileCollider>();
    std::vector<uint8_t> grid(10 * 4, 1);
    // Ten by four cells of 0.5 from the corner (-2.5, -2) fill x from -2.5 to 2.5 and y from -2 to
    // 0, so the ground's top is at 0.
    tiles.SetTiles(10, 4, grid, {0.5f, 0.5f}, {-2.5f, -2});
    EXPECT_EQ(tiles.ShapeCount(), 1);
    // The query box touches no edge of the ground, so a collider made of outlines alone would not
    // be found here.
    EXPECT_EQ(world.OverlapBox({0, -1}, {0.2f, 0.2f}, 0).size(), 1u);  // deep inside
    Entity& box = Box("box", {0, 0.5f}, {0.5f, 0.5f});
    Steps(40);
    EXPECT_NEAR(box.GetTransform().Position().y, 0.25f, 0.03f);
}

}  // namespace physics_test
