// What a base part's generator (wheels or crawler track) hands back to the base: the motors its move
// controller turns. Every speed is a speed over the ground in world units per second; each drive converts it for
// its joints (wheels to their turning speed on their radius).
#pragma once

namespace Crane {

class IBaseDrive {
public:
    virtual ~IBaseDrive() = default;
    // axis in [-1, 1] (the player's drive input); maxSpeed (over the ground, world units/s) and maxTorque come
    // from the base's catalogue entry.
    virtual void Drive(float axis, float maxSpeed, float maxTorque) = 0;
    // Lets the motors go slack (no input, a broken base).
    virtual void Release() = 0;
    // Linear speed of the base over the ground, world units per second (signed, + = right).
    virtual float GroundSpeed() const = 0;
};

}  // namespace Crane
