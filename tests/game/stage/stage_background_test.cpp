// The scenery behind a stage: `Industrial` stands on the road behind every ground, and its far bands drift past
// more slowly than the near ones as the camera moves; `Undefined` has none.
#include "game/stage/stage_background_view.hpp"

#include <gtest/gtest.h>

#include "../../support/scene_runner.hpp"
#include "../../support/temp_dir.hpp"
#include "engine/render/camera_2d.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/tile_layer.hpp"
#include "engine/scene/entity.hpp"
#include "engine/scene/scene.hpp"
#include "game/ground/ground_view.hpp"
#include "game/stage/stage_builder.hpp"
#include "game/stage/stage_map_reader.hpp"
#include "stage_fixture.hpp"

using namespace Stage;
using namespace stage_test;

namespace {

// Walks the tree depth first, a parent before its children, and passes through entities that have
// no mesh. The collected pointers do not own anything, so they hold only as long as the scene
// does.
void CollectMeshes(const engine::Entity& e, std::vector<engine::MeshRenderer*>& out) {
    if (auto* m = e.GetComponent<engine::MeshRenderer>()) out.push_back(m);
    for (const auto& child : e.Children()) CollectMeshes(*child, out);
}

TEST(StageBackground, IndustrialStandsBehindTheGroundsAndItsFarBandsDriftSlowest) {
    support::TempDir dir("bg");
    WriteTileset(dir);
    dir.Write("Plain.tmj", StageMap());
    // The extra property starts with a comma because MapProps pastes it straight after its last
    // entry, inside the same JSON array.
    dir.Write("Works.tmj", StageMap("", MapProps("EasyLoading", R"(, {"name": "_bgType", "type": "string",
        "value": "Industrial"})")));
    for (const char* name : {"Plain", "Works"}) {
        auto read = LoadStageMap(dir / (std::string(name) + ".tmj"));
        ASSERT_TRUE(read.Layout) << read.Error;
        engine::Scene scene("bg-test");
        const BuiltStage built = StageBuilder(scene).Build(*read.Layout);
        // Plain.tmj sets no `_bgType`, which reads as Undefined, so no view is built and there is
        // nothing further to look at.
        if (read.Layout->Info.Bg == BgType::Undefined) {
            EXPECT_EQ(built.Background, nullptr);
            continue;
        }
        ASSERT_NE(built.Background, nullptr);
        ASSERT_EQ(built.Background->Bands().size(), 3u);
        std::vector<engine::MeshRenderer*> meshes;
        CollectMeshes(built.Background->Owner(), meshes);
        // Without a lower bound the loop below would pass on an empty list and prove nothing.
        ASSERT_GT(meshes.size(), 8u);
        for (engine::MeshRenderer* m : meshes) {
            // A lower sorting order is drawn first, so each mesh must stay under the ground's
            // order or it would cover the road.
            EXPECT_LT(m->SortingOrder(), built.Grounds[0]->Tilemap().SortingOrder()) << m->Owner().Name();
            EXPECT_FALSE(m->Indices().empty()) << m->Owner().Name();
        }
    }
}

TEST(StageBackground, TheBandsFollowTheCameraByTheirShareEachFrame) {
    support::TempDir dir("bg");
    WriteTileset(dir);
    dir.Write("Works.tmj", StageMap("", MapProps("EasyLoading", R"(, {"name": "_bgType", "type": "string",
        "value": "Industrial"})")));
    auto read = LoadStageMap(dir / "Works.tmj");
    ASSERT_TRUE(read.Layout) << read.Error;
    // Both pointers are filled while the scene is being composed and belong to it, so they are
    // good for as long as the runner lives.
    StageBackgroundView* view = nullptr;
    engine::Entity* camera = nullptr;
    support::SceneRunner runner([&](engine::Scene& scene, engine::Container&) {
        camera = &scene.CreateEntity("Camera");
        camera->AddComponent<engine::Camera2D>();
        view = StageBuilder(scene).Build(*read.Layout).Background;
    });
    ASSERT_TRUE(runner.Ok());
    ASSERT_NE(view, nullptr);
    // The start lies at pixel row 64 of a map 4 tiles high, so this is 4 - 64 / 32 = 2.
    const float horizon = read.Layout->PlayerStart.y;
    std::vector<engine::Vec3> before;
    camera->GetTransform().SetPosition({0, horizon, -10});
    // The bands are placed as frames run, so the baseline is taken after the camera's first
    // position has taken effect. Measuring differences from it leaves the bands' own offsets out
    // of the sums.
    runner.Frames(2);
    for (engine::Entity* band : view->Bands()) before.push_back(band->GetTransform().Position());
    camera->GetTransform().SetPosition({20, horizon + 4, -10});
    runner.Frames(2);
    // Starts far above any real distance so that the first band passes. From then on each band
    // must have moved less than the one before, which fixes the order of Bands() as farthest
    // first.
    float lastMoved = 1e9f;
    for (size_t i = 0; i < view->Bands().size(); ++i) {
        const engine::Vec3 moved = view->Bands()[i]->GetTransform().Position() - before[i];
        // The camera moves by 20 and 4, and a band moves by its share of both: a share of 0.5
        // would give 10 and 2.
        EXPECT_NEAR(moved.x, 20 * StageBackgroundView::kFollow[i], 1e-3f) << i;
        EXPECT_NEAR(moved.y, 4 * StageBackgroundView::kFollow[i], 1e-3f) << i;
        EXPECT_LT(moved.x, lastMoved) << "a nearer band follows the camera less";
        EXPECT_GT(moved.x, 0) << "no band is pinned to the world";
        lastMoved = moved.x;
    }
}

}  // namespace
