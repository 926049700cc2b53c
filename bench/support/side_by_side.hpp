// Side by side: the cost of a fixed step of a world built through our layer against the identical world built
// directly in Box2D, measured fairly.
//
// Google Benchmark sizes each benchmark on its own, so two separately registered worlds run different numbers of
// steps and average different stretches of their motion (a swinging rope settles; a falling crane lands). Here
// both worlds are built fresh from their start state and run the same fixed number of steps, interleaved: ours,
// bare, ours, bare ... for a number of rounds. Each round gives a per-step cost for each side and their ratio;
// the benchmark reports the medians, so a round disturbed by another process does not move the figure.
//
// Using it for a new world:
//   1. Write two classes deriving from bench::ISteppedWorld, one building the world through the engine (a Scene
//      with its PhysicsWorld, RigidBody, Collider, joints) and one building the same bodies, shapes and joints,
//      in the same order and with the same settings, on a bare b2World. Build everything in the constructor;
//      Step() advances one fixed step (for the bare world: all its sub-steps); BodyCount() reports the bodies
//      (the layer's world counts its ground body too, so the two may differ by one). Give B2() too (the layer's
//      PhysicsWorld::B2World(), the bare world itself): the harness then compares where the two worlds' moving
//      bodies are at the end of the run ("apart", the distance between their mean positions). Identical worlds
//      stay together to rounding; a replica that drifts apart is not the same world, and its ratio says little.
//   2. Register the pair:  bench::RegisterSideBySide("Name", [] { return std::make_unique<Ours>(); },
//                                                     [] { return std::make_unique<Bare>(); }, {steps, rounds});
//   3. main:  int main(int argc, char** argv) { Register...(); return bench::SideBySideMain(argc, argv); }
//   Run it as build/<config>/bench_<file> (Release for figures that mean anything). Each row shows the median
//   per-step cost of each side (ours_us, bare_us), the median and the spread of the per-round ratios, and the
//   Time column is our layer's median per-step cost. A table of all ratios follows the benchmark output.
//   The usual Google Benchmark flags work (--benchmark_filter=..., --benchmark_format=json), and
//   --side_by_side_steps=N / --side_by_side_rounds=N override every pair's steps and rounds (longer runs for a
//   profiler, more rounds on a busy machine).
#pragma once
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace bench {

class ISteppedWorld {
public:
    virtual ~ISteppedWorld() = default;
    virtual void Step() = 0;  // one fixed step
    virtual int BodyCount() const = 0;
    // The Box2D world underneath, for the end-of-run comparison (nullptr: not compared).
    virtual const b2World* B2() const { return nullptr; }
};

// Where a world's moving bodies are: their number and their mean position.
struct WorldSpot {
    int Moving = 0;
    double X = 0, Y = 0;
};

inline WorldSpot SpotOf(const b2World& w) {
    WorldSpot s;
    for (const b2Body* b = w.GetBodyList(); b; b = b->GetNext()) {
        if (b->GetType() != b2_dynamicBody) continue;
        ++s.Moving;
        s.X += b->GetPosition().x;
        s.Y += b->GetPosition().y;
    }
    if (s.Moving > 0) {
        s.X /= s.Moving;
        s.Y /= s.Moving;
    }
    return s;
}

using WorldFactory = std::function<std::unique_ptr<ISteppedWorld>()>;

struct SideBySideSettings {
    int Steps = 200;  // fixed steps per side and round, from the start state
    int Rounds = 7;   // ours then bare, this many times
};

// Overrides from the command line (0: keep each pair's own).
inline SideBySideSettings& SideBySideOverride() {
    static SideBySideSettings o{0, 0};
    return o;
}

struct SideBySideResult {
    std::string Name;
    std::vector<double> OursNs, BareNs, Ratios;  // per step, per round
    double OursMedianNs = 0, BareMedianNs = 0, RatioMedian = 0, RatioMin = 0, RatioMax = 0;
    int OursBodies = 0, BareBodies = 0;
    bool Compared = false;  // both sides gave their Box2D world
    WorldSpot OursEnd, BareEnd;
    double Apart = 0;  // between the mean positions of the moving bodies at the end of the last round
};

inline double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : 0.5 * (v[n / 2 - 1] + v[n / 2]);
}

// Runs `steps` steps of a world fresh from `make` and returns the cost per step in nanoseconds. Building and
// tearing down the world are not timed.
inline double TimePerStep(const WorldFactory& make, int steps, int* bodies, WorldSpot* end, bool* hasEnd) {
    std::unique_ptr<ISteppedWorld> world = make();
    *bodies = world->BodyCount();
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < steps; ++i) world->Step();
    const auto stop = std::chrono::steady_clock::now();
    benchmark::ClobberMemory();
    *hasEnd = world->B2() != nullptr;
    if (*hasEnd) *end = SpotOf(*world->B2());
    return std::chrono::duration<double, std::nano>(stop - start).count() / double(std::max(1, steps));
}

inline SideBySideResult RunSideBySide(const std::string& name, const WorldFactory& ours, const WorldFactory& bare,
                                      SideBySideSettings settings) {
    SideBySideResult r;
    r.Name = name;
    const int rounds = std::max(1, settings.Rounds);
    for (int i = 0; i < rounds; ++i) {
        bool oursEnd = false, bareEnd = false;
        const double o = TimePerStep(ours, settings.Steps, &r.OursBodies, &r.OursEnd, &oursEnd);
        const double b = TimePerStep(bare, settings.Steps, &r.BareBodies, &r.BareEnd, &bareEnd);
        r.Compared = oursEnd && bareEnd;
        r.OursNs.push_back(o);
        r.BareNs.push_back(b);
        r.Ratios.push_back(b > 0 ? o / b : 0);
    }
    r.OursMedianNs = Median(r.OursNs);
    r.BareMedianNs = Median(r.BareNs);
    r.RatioMedian = Median(r.Ratios);
    r.RatioMin = *std::min_element(r.Ratios.begin(), r.Ratios.end());
    r.RatioMax = *std::max_element(r.Ratios.begin(), r.Ratios.end());
    if (r.Compared) r.Apart = std::hypot(r.OursEnd.X - r.BareEnd.X, r.OursEnd.Y - r.BareEnd.Y);
    return r;
}

// Results of the pairs that ran, in order, for the closing table.
inline std::vector<SideBySideResult>& SideBySideResults() {
    static std::vector<SideBySideResult> results;
    return results;
}

// Registers "SideBySide/<name>": one measurement (all rounds) per benchmark run.
inline void RegisterSideBySide(const std::string& name, WorldFactory ours, WorldFactory bare,
                               SideBySideSettings settings = {}) {
    auto run = [name, ours = std::move(ours), bare = std::move(bare), settings](benchmark::State& state) mutable {
        if (SideBySideOverride().Steps > 0) settings.Steps = SideBySideOverride().Steps;
        if (SideBySideOverride().Rounds > 0) settings.Rounds = SideBySideOverride().Rounds;
        for (auto _ : state) {
            SideBySideResult r = RunSideBySide(name, ours, bare, settings);
            state.SetIterationTime(r.OursMedianNs * 1e-9);
            state.counters["ours_us"] = r.OursMedianNs * 1e-3;
            state.counters["bare_us"] = r.BareMedianNs * 1e-3;
            state.counters["ratio"] = r.RatioMedian;
            state.counters["ratio_min"] = r.RatioMin;
            state.counters["ratio_max"] = r.RatioMax;
            state.counters["bodies"] = double(r.OursBodies);
            state.counters["steps"] = double(settings.Steps);
            state.counters["rounds"] = double(r.Ratios.size());
            if (r.Compared) state.counters["apart"] = r.Apart;
            if (r.OursBodies > r.BareBodies + 1 || r.OursBodies < r.BareBodies ||
                (r.Compared && r.OursEnd.Moving != r.BareEnd.Moving))
                state.SkipWithError("the two worlds have different bodies; they are not the same world");
            SideBySideResults().push_back(std::move(r));
        }
    };
    benchmark::RegisterBenchmark(("SideBySide/" + name).c_str(), run)
        ->Iterations(1)
        ->UseManualTime()
        ->Unit(benchmark::kMicrosecond);
}

inline void PrintSideBySideTable() {
    if (SideBySideResults().empty()) return;
#ifndef NDEBUG
    // Box2D comes optimised from the system while our layer is not: the ratios below mean nothing.
    std::printf("\nA build with assertions (Debug or sanitizers): measure a Release build.\n");
#endif
    std::printf("\n%-28s %12s %12s %8s %18s %7s %9s\n", "side by side (median)", "ours us/step", "bare us/step",
                "ratio", "ratio min..max", "bodies", "apart");
    for (const SideBySideResult& r : SideBySideResults()) {
        std::printf("%-28s %12.2f %12.2f %8.3f %8.3f..%-8.3f %7d", r.Name.c_str(), r.OursMedianNs * 1e-3,
                    r.BareMedianNs * 1e-3, r.RatioMedian, r.RatioMin, r.RatioMax, r.OursBodies);
        if (r.Compared)
            std::printf(" %9.2g\n", r.Apart);
        else
            std::printf(" %9s\n", "-");
    }
}

// Google Benchmark's main with the closing table; register the pairs before calling it.
inline int SideBySideMain(int argc, char** argv) {
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        const char* a = argv[i];
        if (std::strncmp(a, "--side_by_side_steps=", 21) == 0)
            SideBySideOverride().Steps = std::atoi(a + 21);
        else if (std::strncmp(a, "--side_by_side_rounds=", 22) == 0)
            SideBySideOverride().Rounds = std::atoi(a + 22);
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    PrintSideBySideTable();
    benchmark::Shutdown();
    return 0;
}

}  // namespace bench
