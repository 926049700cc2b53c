// Whole frames of the idle garage, headless at 1280 × 720 (the software renderer of every headless run): the
// time one frame takes, and the heap allocations and bytes it makes once the scene has settled. The global
// operator new of this program counts; the counts are per frame.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <random>
#include <string>

#include "engine/core/log.hpp"
#include "game/app/game.hpp"

namespace {
std::atomic<uint64_t> g_allocs{0};
std::atomic<uint64_t> g_bytes{0};
}  // namespace

// GCC pairs new with delete by name and takes the malloc/free inside for a mismatch.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void* operator new(std::size_t n) {
    g_allocs.fetch_add(1, std::memory_order_relaxed);
    g_bytes.fetch_add(n, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    g_allocs.fetch_add(1, std::memory_order_relaxed);
    g_bytes.fetch_add(n, std::memory_order_relaxed);
    return std::malloc(n ? n : 1);
}
void* operator new[](std::size_t n, const std::nothrow_t& t) noexcept { return operator new(n, t); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

constexpr int kSettleFrames = 120;  // the scene loads, panels slide in, the first textures are made

std::filesystem::path FreshDataDir() {
    std::random_device rd;
    auto dir = std::filesystem::temp_directory_path() / ("winchworks-bench-" + std::to_string(rd()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

void GarageFrame(benchmark::State& state) {
    engine::Log::SetQuiet(true);
    auto dir = FreshDataDir();
    {
        engine::AppOptions o;
        o.Headless = true;
        o.Width = int(state.range(0));
        o.Height = int(state.range(1));
        o.Scene = "Manufacture";
        o.DataDir = dir;
        o.Mute = true;
        App::Game game(o);
        std::string error;
        if (!game.Start(error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        for (int i = 0; i < kSettleFrames; ++i) game.Frame();

        uint64_t allocs0 = g_allocs.load(), bytes0 = g_bytes.load();
        for (auto _ : state) game.Frame();
        const double frames = double(state.iterations());
        state.counters["allocs/frame"] = double(g_allocs.load() - allocs0) / frames;
        state.counters["bytes/frame"] = double(g_bytes.load() - bytes0) / frames;
    }
    std::filesystem::remove_all(dir);
}

BENCHMARK(GarageFrame)->Args({1280, 720})->Args({1920, 1080})->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();
