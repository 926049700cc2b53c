// Implemented by components that want the contact events of the colliders on their own object.
#pragma once
#include "engine/physics/physics_types.hpp"

namespace engine {

// Called after the fixed step, never from inside the physics solver, so handlers may change the world freely.
class IPhysicsReceiver {
public:
    virtual ~IPhysicsReceiver() = default;
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    // Once per fixed step while the other collider stays in (or around) a trigger.
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnCollisionExit(const Collision& /*collision*/) {}
};

}  // namespace engine
