#include "engine/app/frame_pacer.hpp"

#include <chrono>
#include <cmath>
#include <thread>

namespace engine {

namespace {
double SteadySeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}
void SleepSeconds(double s) { std::this_thread::sleep_for(std::chrono::duration<double>(s)); }
}  // namespace

FramePacer::FramePacer(double framesPerSecond) : FramePacer(framesPerSecond, SteadySeconds, SleepSeconds) {}

FramePacer::FramePacer(double framesPerSecond, Clock now, Sleep sleep)
    : _period(std::isfinite(framesPerSecond) && framesPerSecond > 0 ? 1.0 / framesPerSecond : 0),
      _now(std::move(now)),
      _sleep(std::move(sleep)) {}

void FramePacer::Wait() {
    if (_period <= 0) return;
    const double now = _now();
    if (_next < 0) {
        _next = now + _period;
        return;
    }
    if (now < _next) {
        _sleep(_next - now);
        _next += _period;
        return;
    }
    // Late: by less than a frame the schedule keeps its beat, by more it starts again from now.
    _next = now - _next < _period ? _next + _period : now + _period;
}

}  // namespace engine
