// The celebration of a finished stage: bursts of coloured sparks around a point that fall and fade, then the
// object removes itself.
#pragma once
#include "engine/core/math.hpp"

namespace engine {
class Entity;
class Scene;
}  // namespace engine

namespace StageFlow {

struct StageFireworks {
    static constexpr int kBursts = 4;
    static constexpr int kSparksPerBurst = 60;
    // A new object "FinishStageFireworks" at `at` (world), one emitter per burst below it, the bursts spread over a
    // view `halfSize` across each way (world units), left and right of the dialog in the middle.
    static engine::Entity& Create(engine::Scene& scene, engine::Vec3 at, engine::Vec2 halfSize);
};

}  // namespace StageFlow
