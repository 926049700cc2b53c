// Keeps a windowed loop at its frame rate: after a frame that finished early it sleeps until the next frame is
// due. A software or remote display gives no vsync, and without this the loop would draw as fast as the CPU
// allows. Frames that run late are not made up for with a burst of short ones: the schedule starts again from
// now. A rate of 0 never waits (headless runs).
#pragma once
#include <functional>

namespace engine {

class FramePacer {
public:
    using Clock = std::function<double()>;      // seconds, steadily rising
    using Sleep = std::function<void(double)>;  // seconds

    // The steady clock and a real sleep.
    explicit FramePacer(double framesPerSecond);
    FramePacer(double framesPerSecond, Clock now, Sleep sleep);

    // Call once after each frame.
    void Wait();
    double Period() const { return _period; }

private:
    double _period = 0;
    double _next = -1;  // when the next frame is due; negative until the first frame
    Clock _now;
    Sleep _sleep;
};

}  // namespace engine
