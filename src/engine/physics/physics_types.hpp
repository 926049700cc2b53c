// Small value types of the physics layer: body kinds, world settings and what contact events and reads carry.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/math.hpp"

namespace engine {

class Collider;
class Entity;

enum class BodyType { Static, Kinematic, Dynamic };

// Every layer at once, for queries.
inline constexpr uint32_t kAllLayers = 0xFFFFFFFFu;

struct PhysicsSettings {
    Vec2 Gravity{0, -9.81f};
    // Each fixed step is advanced in this many equal sub-steps; rope chains need them to stay taut.
    int SubSteps = 4;
    int VelocityIterations = 8;
    int PositionIterations = 3;
    bool AllowSleeping = true;
};

struct ContactPoint {
    Vec2 Point;   // world
    Vec2 Normal;  // world, pointing from the receiving collider toward the other one
};

// What collision enter and exit handlers receive. Exits carry no points and no velocity.
struct Collision {
    Collider* Self = nullptr;   // the receiver's own collider
    Collider* Other = nullptr;  // the collider it touched
    // Velocity of the other body relative to the own one at the first contact point, units/s, taken before the
    // solver resolves the impact (what damage and hit effects need).
    Vec2 RelativeVelocity;
    std::vector<ContactPoint> Contacts;
    Entity& OtherEntity() const;
};

// One touching point of a body, read after a step (the impulses are those of the last sub-step).
struct ContactInfo {
    Vec2 Point;
    Vec2 Normal;  // from the body's collider toward the other one
    float NormalImpulse = 0;
    float TangentImpulse = 0;
    Collider* Own = nullptr;
    Collider* Other = nullptr;
    int OtherLayer = 0;
};

}  // namespace engine
