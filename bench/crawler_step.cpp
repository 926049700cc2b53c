// One fixed step (0.02 s in 4 sub-steps) of a crawler base driving on flat ground: its base body, a small
// metal wheel per cell on a sprung axle, and the closed track of hinged cells round them, with the watchdog's
// check of the frame. Widths 4 (the garage's smallest) and 12 (its widest).
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/log.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/scene/entity.hpp"
#include "engine/scene/scene.hpp"
#include "game/crawler/base_crawler_generator.hpp"
#include "game/crawler/wheels_catalogue_loader.hpp"

namespace {

void CrawlerStep(benchmark::State& state) {
    engine::Log::SetQuiet(true);
    const int width = int(state.range(0));
    auto loaded = Crawler::WheelsCatalogueLoader::LoadFromAssets(WINCHWORKS_SOURCE_ASSETS);
    if (!loaded.Catalogue) {
        state.SkipWithError("the wheel catalogue does not load");
        return;
    }
    engine::Scene scene("bench");
    engine::PhysicsWorld& world = engine::PhysicsWorld::Of(scene);
    // Sleeping off, so every step does the same work however long the run.
    world.SetAllowSleeping(false);
    engine::Entity& ground = scene.CreateEntity("Ground");
    ground.AddComponent<engine::RigidBody>(engine::BodyType::Static);
    ground.AddComponent<engine::BoxCollider>(engine::Vec2{100000, 2}, engine::Vec2{0, -1});

    engine::Entity& root = scene.CreateEntity("Base");
    root.GetTransform().SetPosition({0, 0.1f, 0});
    auto& body = root.AddComponent<engine::RigidBody>();
    body.SetMass(30);
    root.AddComponent<engine::BoxCollider>(engine::Vec2{float(width), 1}, engine::Vec2{width * 0.5f, 0.5f});
    Crawler::CrawlerBaseSettings s;
    s.Root = &root;
    s.BaseBody = &body;
    s.Width = width;
    auto& crawler = Crawler::BaseCrawlerGeneratorController::Generate(world, *loaded.Catalogue, s);
    constexpr float kDt = 0.02f;
    for (int i = 0; i < 100; ++i) world.Step(kDt);  // settled on the ground
    crawler.Drive(1, 2, 150);
    for (auto _ : state) {
        scene.Tick(kDt);
        world.Step(kDt);
        scene.LateTick(kDt);
    }
    state.counters["bodies"] = float(world.BodyCount());
    state.counters["cells"] = float(crawler.Caterpillar()->Cells().size());
}

BENCHMARK(CrawlerStep)->Arg(4)->Arg(12)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
