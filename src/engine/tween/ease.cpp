#include "engine/tween/ease.hpp"

#include <tweeny/easing.h>

namespace engine {

float EaseProgress(Ease ease, float t) {
    t = t < 0.f ? 0.f : (t > 1.f ? 1.f : t);
    using e = tweeny::easing;
    switch (ease) {
        case Ease::Linear:
            return e::linear.run(t, 0.f, 1.f);
        case Ease::InQuad:
            return e::quadraticIn.run(t, 0.f, 1.f);
        case Ease::OutQuad:
            return e::quadraticOut.run(t, 0.f, 1.f);
        case Ease::InOutQuad:
            return e::quadraticInOut.run(t, 0.f, 1.f);
        case Ease::OutCubic:
            return e::cubicOut.run(t, 0.f, 1.f);
        case Ease::OutBack:
            return e::backOut.run(t, 0.f, 1.f);
        case Ease::InOutSine:
            return e::sinusoidalInOut.run(t, 0.f, 1.f);
        // tweeny's stepped easing jumps at the very end, which would make a there-and-back loop never show
        // the far value; a jump in the middle blinks evenly both ways.
        case Ease::Jump:
            return t < 0.5f ? 0.f : 1.f;
    }
    return t;
}

}  // namespace engine
