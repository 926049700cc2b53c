// The crane on the proving ground: a fixed step through our layer against the very same world in bare Box2D
// (the default crane and the heaviest crane the garage allows, side by side and interleaved, see
// support/side_by_side.hpp), the step with the game's own work of a frame (winches, late ticks, strength
// checks), and the assembly time of the heaviest crane. Both sides run with sleeping off so every step does the
// same work; the cranes drive right, so wheels roll on the ground (real contacts) and ropes swing.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <memory>

#include "engine/core/log.hpp"
#include "game/crane/crane_model.hpp"
#include "support/crane_worlds.hpp"
#include "support/side_by_side.hpp"

namespace {

constexpr float kStep = 0.02f;

Storage::DadSaveData Design(bool heaviest) { return heaviest ? bench::HeaviestDesign() : bench::DefaultDesign(); }

// Where each crane stands and how it drives. The heaviest crane is 40 m wide: at the ground's middle it would be
// built straddling the step and the ramp, with a wheel inside the plateau that the solver then pushes at every
// step without ever getting it out (and whose fate the two copies decide differently). So it stands on the flat
// left of the step and drives away from it at half speed, staying on the flat for the whole run.
engine::Vec2 StartOf(bool heaviest) { return heaviest ? engine::Vec2{-53, 0} : engine::Vec2{0, 0}; }
float DriveOf(bool heaviest) { return heaviest ? -0.5f : 1.f; }

// Our layer: the game's crane, driving, after a second of settling.
class Ours : public bench::ISteppedWorld {
public:
    explicit Ours(bool heaviest) : _crane(Design(heaviest), StartOf(heaviest)) {
        for (int i = 0; i < 50; ++i) _crane.GameStep(kStep);
        _crane.View().Model().Move(DriveOf(heaviest));
        for (int i = 0; i < 5; ++i) _crane.GameStep(kStep);
    }
    void Step() override { _crane.World().Step(kStep); }
    int BodyCount() const override { return _crane_bodies(); }
    const b2World* B2() const override { return const_cast<bench::CraneScene&>(_crane).World().B2World(); }
    bench::CraneScene& Crane() { return _crane; }

private:
    int _crane_bodies() const { return const_cast<bench::CraneScene&>(_crane).World().BodyCount(); }
    bench::CraneScene _crane;
};

// The same world copied into bare Box2D from the same start state, stepped with the same sub-steps and iterations.
class Bare : public bench::ISteppedWorld {
public:
    explicit Bare(bool heaviest) {
        Ours ours(heaviest);
        const engine::PhysicsSettings& s = ours.Crane().World().Settings();
        _subSteps = s.SubSteps;
        _velocity = s.VelocityIterations;
        _position = s.PositionIterations;
        _world = bench::CloneWorld(*ours.Crane().World().B2World());
    }
    void Step() override {
        const float h = kStep / float(_subSteps);
        for (int i = 0; i < _subSteps; ++i) _world->Step(h, _velocity, _position);
    }
    int BodyCount() const override { return _world->GetBodyCount(); }
    const b2World* B2() const override { return _world.get(); }

private:
    std::unique_ptr<b2World> _world;
    int _subSteps = 4, _velocity = 8, _position = 3;
};

// A stage frame's fixed step with the game's work: winch reels, the physics, late ticks, strength checks.
void GameStep(benchmark::State& state, bool heaviest) {
    Ours ours(heaviest);
    // Run for as long as Google Benchmark likes, the heaviest crane would drive off the ground's end: it stands.
    if (heaviest) ours.Crane().View().Model().StopMove();
    for (auto _ : state) ours.Crane().GameStep(kStep);
    state.counters["bodies"] = double(ours.BodyCount());
}

void Assembly(benchmark::State& state) {
    const Storage::DadSaveData design = bench::HeaviestDesign();
    int parts = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto scene = std::make_unique<engine::Scene>("bench");
        Grid::GridModel grid;
        Crane::DevProvingGround ground;
        ground.Build(*scene);
        const auto& c = bench::Catalogues::Get();
        Crane::CraneBuildArgs args;
        args.Design = design;
        args.Grid = &grid;
        args.Garage = c.Garage.get();
        args.Stage = c.Stage.get();
        args.Ropes = c.Ropes.get();
        args.Start = &ground;
        state.ResumeTiming();
        Crane::CraneView& view = Crane::BuildCrane(*scene, std::move(args));
        view.Controller().Generate();
        state.PauseTiming();
        parts = view.Generator().PartsCnt();
        scene.reset();
        state.ResumeTiming();
    }
    state.counters["parts"] = parts;
}

}  // namespace

int main(int argc, char** argv) {
    engine::Log::SetQuiet(true);
    bench::RegisterSideBySide(
        "DefaultCrane", [] { return std::make_unique<Ours>(false); }, [] { return std::make_unique<Bare>(false); },
        {200, 7});
    bench::RegisterSideBySide(
        "HeaviestCrane", [] { return std::make_unique<Ours>(true); }, [] { return std::make_unique<Bare>(true); },
        {100, 7});
    benchmark::RegisterBenchmark("GameStep/DefaultCrane", [](benchmark::State& s) {
        GameStep(s, false);
    })->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("GameStep/HeaviestCrane", [](benchmark::State& s) {
        GameStep(s, true);
    })->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("Assembly/HeaviestCrane", Assembly)->Unit(benchmark::kMillisecond);
    return bench::SideBySideMain(argc, argv);
}
