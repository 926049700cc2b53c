// Reading a world pose at the bottom of a chain of objects of a given depth: unchanged since the last read (what
// drawing and the physics sync mostly see), and right after its top object moved (one rebuild down the chain).
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/scene/entity.hpp"
#include "engine/scene/scene.hpp"

namespace {

engine::Entity& Chain(engine::Scene& scene, int depth) {
    engine::Entity* e = &scene.CreateEntity("top");
    for (int i = 0; i < depth; ++i) {
        e = &e->CreateChild("level");
        e->GetTransform().SetLocalPosition({1, 0.5f, 0});
        e->GetTransform().SetLocalAngle(10);
    }
    return *e;
}

void UnchangedRead(benchmark::State& state) {
    engine::Scene scene("bench");
    engine::Entity& leaf = Chain(scene, int(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(leaf.GetTransform().Position());
        benchmark::DoNotOptimize(leaf.GetTransform().Angle());
    }
}

void ReadAfterTopMoved(benchmark::State& state) {
    engine::Scene scene("bench");
    engine::Entity& leaf = Chain(scene, int(state.range(0)));
    engine::Transform& top = scene.Roots().front()->GetTransform();
    float x = 0;
    for (auto _ : state) {
        top.SetLocalPosition({x += 0.001f, 0, 0});
        benchmark::DoNotOptimize(leaf.GetTransform().Position());
        benchmark::DoNotOptimize(leaf.GetTransform().Angle());
    }
}

BENCHMARK(UnchangedRead)->Arg(1)->Arg(5)->Arg(10);
BENCHMARK(ReadAfterTopMoved)->Arg(1)->Arg(5)->Arg(10);

}  // namespace

BENCHMARK_MAIN();
