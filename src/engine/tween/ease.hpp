// Easing curves for tweens: progress in 0..1 mapped to eased progress.
#pragma once

namespace engine {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    OutCubic,
    OutBack,  // overshoots past 1 before settling
    InOutSine,
    Jump,  // a step: the start value for the first half, the end value from the middle on (blinking)
};

// Eased progress at t; t is clamped to 0..1. Every curve maps 0 to 0 and 1 to 1.
float EaseProgress(Ease ease, float t);

}  // namespace engine
