// Game, unscaled and real time, the time scale and the frame count of the running application.
#pragma once
#include <cstdint>

namespace engine {

struct Clock {
    static constexpr float kFixedDeltaTime = 0.02f;  // physics runs at 50 Hz
    static constexpr float kMaxDeltaTime = 0.1f;     // a long stall does not explode the simulation

    float Time = 0;               // game time, scaled
    float DeltaTime = 0;          // this frame, scaled
    float UnscaledTime = 0;       // game time ignoring the time scale
    float UnscaledDeltaTime = 0;  // this frame, ignoring the time scale
    double RealTime = 0;          // wall-clock seconds since start
    float TimeScale = 1;
    float FixedTime = 0;
    int64_t FrameCount = 0;
    float Accumulator = 0;

    // Advances by one frame of `realDelta` seconds; returns how many fixed steps are due.
    int Advance(float realDelta, double realNow) {
        RealTime = realNow;
        float d = realDelta > kMaxDeltaTime ? kMaxDeltaTime : (realDelta < 0 ? 0 : realDelta);
        UnscaledDeltaTime = d;
        UnscaledTime += d;
        DeltaTime = d * TimeScale;
        Time += DeltaTime;
        ++FrameCount;
        Accumulator += DeltaTime;
        int steps = 0;
        while (Accumulator >= kFixedDeltaTime - 1e-6f && steps < 8) {
            Accumulator -= kFixedDeltaTime;
            ++steps;
        }
        if (steps == 8) Accumulator = 0;
        return steps;
    }
};

// The clock of the running application; tests may drive their own.
Clock& Time();

}  // namespace engine
