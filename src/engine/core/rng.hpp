// Seedable random source; the same seed gives the same game.
#pragma once
#include <cstdint>
#include <random>

namespace engine {

class Rng {
public:
    static Rng& Global() {
        static Rng r;
        return r;
    }
    void Seed(uint64_t seed) { _gen.seed(seed); }
    // Uniform in [lo, hi], both ends included.
    float Range(float lo, float hi) {
        if (hi < lo) std::swap(lo, hi);
        return std::uniform_real_distribution<float>(lo, std::nextafter(hi, hi + 1.f))(_gen);
    }
    float Value01() { return Range(0.f, 1.f); }
    // Uniform in [lo, hi), as integer ranges usually are.
    int RangeInt(int lo, int hiExclusive) {
        if (hiExclusive <= lo) return lo;
        return std::uniform_int_distribution<int>(lo, hiExclusive - 1)(_gen);
    }
    std::mt19937_64& Generator() { return _gen; }

private:
    std::mt19937_64 _gen{0x5eedULL};
};

}  // namespace engine
