/*
 * Builds small stage maps into live scenes and checks what comes out, first through the builder
 * alone and then through the installer that picks a stage by name. The first test reads a map into
 * a layout, builds it, and probes the resulting ground with falling boxes and point queries in the
 * scene's physics world. The second runs the installer over a folder with one good and one broken
 * map, and checks that bindings appear exactly when a stage was built. Both take their maps and
 * tileset from the shared fixture, and the tileset has to be written before a map is read.
 */
#include "game/stage/stage_builder.hpp"

#include <gtest/gtest.h>

#include "../../support/log_capture.hpp"
#include "../../support/scene_runner.hpp"
#include "../../support/temp_dir.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/render/tile_layer.hpp"
#include "engine/scene/entity.hpp"
#include "engine/scene/scene.hpp"
#include "game/ground/ground_view.hpp"
#include "game/stage/stage_construction_installer.hpp"
#include "game/stage/stage_map_reader.hpp"
#include "stage_fixture.hpp"

using namespace Stage;
using namespace stage_test;

namespace {

// A small box dropped at `x` onto the stage's ground comes to rest with its centre this high.
float RestingHeight(engine::Scene& scene, float x) {
    engine::PhysicsWorld& world = engine::PhysicsWorld::Of(scene);
    engine::Entity& box = scene.CreateEntity("Box");
    // The highest ground in the fixture, the slope's top, is at 2, so a start at 3.5 is clear of
    // all of it.
    box.GetTransform().SetPosition({x, 3.5f, 0});
    box.AddComponent<engine::RigidBody>(engine::BodyType::Dynamic).SetMass(1);
    box.AddComponent<engine::BoxCollider>(engine::Vec2{0.2f, 0.2f});
    // The world is stepped directly, without the scene's frame loop: 150 steps of 0.02 make 3
    // seconds for the box to fall and settle.
    for (int i = 0; i < 150; ++i) world.Step(0.02f);
    const float y = box.GetTransform().Position().y;
    box.Destroy();
    // Destroy only queues the box; flushing removes it now, so it cannot get in the way of the
    // next drop or turn up in the point queries.
    scene.FlushDestroyQueue();
    return y;
}

}  // namespace

TEST(StageBuilder, GroundsAreDrawnAndCollideWithTheirTilesShapes) {
    support::TempDir dir("stage");
    WriteTileset(dir);
    dir.Write("Stage.tmj", StageMap());
    auto read = LoadStageMap(dir / "Stage.tmj");
    ASSERT_TRUE(read.Layout) << read.Error;
    engine::Scene scene("stage-test");
    BuiltStage built = StageBuilder(scene).Build(*read.Layout);
    ASSERT_EQ(built.Grounds.size(), 1u);
    GroundView& ground = *built.Grounds[0];
    EXPECT_EQ(built.FindGround("Ground"), &ground);
    EXPECT_EQ(built.FindGround("Sky"), nullptr);
    EXPECT_EQ(ground.Type(), GroundType::Dust);
    // Six full tiles in the bottom row, plus the step and the slope in the row above; zeros in the
    // map data make no tile.
    EXPECT_EQ(ground.Tilemap().TileCount(), 8u);
    EXPECT_NE(ground.Tilemap().GetTile({4, 1})->Texture.find("slope.svg"), std::string::npos);
    const engine::PhysicsWorld& world = engine::PhysicsWorld::Of(scene);
    EXPECT_EQ(world.Layers().NameOf(ground.Owner().Layer()), "Ground");

    // Flat ground tops out at 1, the step at 1.5; the slope rises from 1 at x 4 to 2 at x 5.
    EXPECT_NEAR(RestingHeight(scene, 0.5f), 1.1f, 0.02f);
    // The box is 0.2 high, so its centre rests 0.1 above the surface: 1.5 + 0.1 on the step.
    EXPECT_NEAR(RestingHeight(scene, 2.5f), 1.6f, 0.02f);
    // Column 5 has no tile above the bottom row, so past the slope the ground drops back to 1.
    EXPECT_NEAR(RestingHeight(scene, 5.5f), 1.1f, 0.02f);
    // The surface is at 1.2 here and at 1.8 for x 4.8, so a collider filling the whole cell would
    // fail this check and a missing one the next. The third point lies above the tile altogether.
    EXPECT_TRUE(world.OverlapPoint({4.2f, 1.8f}).empty());   // above the slope
    EXPECT_FALSE(world.OverlapPoint({4.8f, 1.6f}).empty());  // inside it
    EXPECT_TRUE(world.OverlapPoint({4.5f, 2.2f}).empty());

    bool told = false;
    auto sub = ground.OnSetIsTrigger.Subscribe([&](bool t) { told = t; });
    ground.SetIsTrigger(true);
    EXPECT_TRUE(ground.IsTrigger());
    EXPECT_TRUE(told);
}

TEST(StageConstructionInstaller, BuildsTheNamedStageOrLeavesTheSceneWithoutOne) {
    support::TempDir dir("stage");
    WriteTileset(dir);
    dir.Write("EasyLoading.tmj", StageMap());
    dir.Write("Hill.tmj", StageMap(R"({"id": 9, "name": "Odd", "type": "Balloon", "x": 0, "y": 0, "point": true})",
                                   MapProps("Hill")));
    // Potholes has no map in the folder and Hill's map is broken, so neither name yields a stage.
    struct Case {
        std::string Name;
        bool Builds;
    } cases[] = {{"", true}, {"EasyLoading", true}, {"Hill", false}, {"Potholes", false}};
    for (const Case& c : cases) {
        support::LogCapture log;
        bool built = false;
        support::SceneRunner runner([&](engine::Scene& scene, engine::Container& container) {
            built = StageConstructionInstaller::Install(scene, container, c.Name, dir.Path());
        });
        // Holds for the failing names too: a stage that cannot be built must not stop the scene
        // from starting.
        ASSERT_TRUE(runner.Ok());
        runner.Frames(2);
        EXPECT_EQ(built, c.Builds) << c.Name;
        auto* start = runner.Container().TryResolve<IStageStart>();
        EXPECT_EQ(start != nullptr, c.Builds) << c.Name;
        if (start) {
            // The start is at pixels (48, 64): 48 / 32 = 1.5 across, and 4 - 64 / 32 = 2 up from
            // the bottom of the map.
            EXPECT_EQ(start->PlayerStart(), (engine::Vec2{1.5f, 2}));
            // The map says #ff204060, which Tiled writes with alpha first, leaving 20, 40 and 60
            // as red, green and blue.
            EXPECT_EQ(runner.Scene().BackgroundColor, engine::Color::FromRgb8(0x20, 0x40, 0x60));
            EXPECT_NE(runner.Container().TryResolve<StageLayout>(), nullptr);
        }
        // Hill's map is broken: named in the log with its object (every load leaves it out), and the scene runs on.
        const auto errors = support::LogCapture::Errors();
        ASSERT_FALSE(errors.empty());
        {
            bool named = false;
            for (const auto& e : errors)
                named = named || e.find("Hill.tmj: layer 'Objects': object #9 'Odd'") != std::string::npos;
            EXPECT_TRUE(named) << errors[0];
        }
    }
}
