// A proving ground laid out in code for development and tests: flat ground on layer "Ground", a ramp up to a
// plateau on the right and a low step on the left, the player start in the middle. The stage builder's own
// proving ground (read from its map) takes its place where a stage provides a start.
#pragma once
#include "engine/core/math.hpp"
#include "game/stage/i_stage_start.hpp"

namespace engine {
class Scene;
class PhysicsWorld;
}  // namespace engine

namespace Crane {

struct DevProvingGround : Stage::IStageStart {
    static constexpr float kRampStartX = 12, kRampAngle = 12, kRampHeight = 1.5f;
    static constexpr float kStepEndX = -12, kStepHeight = 0.3f;
    static constexpr float kHalfWidth = 80;

    engine::Vec2 Start{0, 0};
    engine::Vec2 PlayerStart() const override { return Start; }

    // Adds the ground's bodies to the scene (on layer "Ground").
    void Build(engine::Scene& scene);
};

inline constexpr int kCraneVelocityIterations = 24, kCranePositionIterations = 6;

// The crane's solver settings, its layers and which of them meet: parts' frames and base wheels ("CranePart") pass
// through each other and through rope bones, and meet the ground and cargo.
void SetUpCraneLayers(engine::PhysicsWorld& world);

}  // namespace Crane
