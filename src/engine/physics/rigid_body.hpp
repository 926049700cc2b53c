// A simulated body on a scene object. Dynamic bodies own their world pose and write it to the object after every
// step (also under a moving parent); kinematic and static bodies follow their object. An explicit write to the
// object's transform (or one above it) teleports the body, keeping its velocities.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/physics/physics_types.hpp"
#include "engine/scene/component.hpp"

class b2Body;

namespace engine {

class Collider;
class PhysicsWorld;

class RigidBody : public Component {
public:
    explicit RigidBody(BodyType type = BodyType::Dynamic);
    ~RigidBody() override;

    BodyType Type() const { return _type; }
    // Also at run time ("make static"): velocities of a body made static are dropped.
    void SetType(BodyType type);

    // Mass is always explicit (never derived from shape areas); the centre and the rotational inertia follow the
    // shapes, scaled to this mass, and are re-applied whenever the shapes are rebuilt.
    float Mass() const { return _mass; }
    void SetMass(float mass);
    float GravityScale() const { return _gravityScale; }
    void SetGravityScale(float scale);
    bool FixedRotation() const { return _fixedRotation; }
    void SetFixedRotation(bool fixed);
    float LinearDamping() const { return _linearDamping; }
    void SetLinearDamping(float damping);
    float AngularDamping() const { return _angularDamping; }
    void SetAngularDamping(float damping);

    // Units/s and degrees/s (counter-clockwise).
    Vec2 Velocity() const;
    void SetVelocity(Vec2 v);
    float AngularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);
    // Applied during the next step (wakes the body).
    void AddForce(Vec2 force);
    void AddForceAtPosition(Vec2 force, Vec2 worldPoint);
    void AddTorque(float torque);

    // The body's own pose in the world (the object's, once written back).
    Vec2 Position() const;
    float Angle() const;  // degrees
    Vec2 WorldCenterOfMass() const;
    float Inertia() const;  // about the centre of mass
    bool IsAwake() const;
    void WakeUp();

    // Up to `maxCount` touching points, as of the last step; `out` is reused (cleared first). Returns the count.
    int GetContacts(std::vector<ContactInfo>& out, int maxCount = 5) const;
    // Colliders attached to this body.
    const std::vector<Collider*>& Colliders() const { return _colliders; }

    PhysicsWorld* World() const { return _world; }
    b2Body* B2Body() const { return _b2; }

protected:
    void OnAwake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld;
    friend class Collider;

    void CreateBody();
    void ApplyMass();
    // Box2D makes no contacts between a kinematic and a static body, so a kinematic body carrying only triggers
    // runs as a weightless dynamic one (it meets static triggers that way and has no solid shape to push with).
    void RefreshType();
    bool RunsAsDynamic() const;
    void MoveToTransform();
    void WriteToTransform();
    bool PoseChanged() const;
    void RememberPose();
    void WorldGone();

    BodyType _type;
    float _mass = 1;
    float _gravityScale = 1;
    bool _fixedRotation = false;
    float _linearDamping = 0;
    float _angularDamping = 0.05f;
    PhysicsWorld* _world = nullptr;
    b2Body* _b2 = nullptr;
    std::vector<Collider*> _colliders;
    uint64_t _seenVersion = ~0ull;
    const Entity* _seenParent = nullptr;
    float _lastX = 0, _lastY = 0, _lastAngle = 0;
    int _depth = 0;
};

}  // namespace engine
