// Base of the joint components. A joint sits on its owner object and binds the owner's body (the nearest
// RigidBody on that object or above) to a connected body, or to a fixed world point when there is none.
//
// Convention, fixed once for every joint kind: the owner's body is Box2D's bodyA and the connected body is bodyB.
// So joint angles and speeds are the connected body's relative to the owner's (counter-clockwise positive), and a
// motor speed drives the connected body relative to the owner.
//
// Anchors are points in the owner object's local space (they scale and mirror with it); the connected anchor is
// in the connected object's local space, or in world space when there is no connected body.
#pragma once
#include <vector>

#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"

class b2Body;
class b2Joint;

namespace engine {

class Entity;
class PhysicsWorld;
class RigidBody;

struct JointSettings {
    RigidBody* ConnectedBody = nullptr;  // not owned; nullptr binds to the world
    Vec2 Anchor;
    Vec2 ConnectedAnchor;
    // Puts the connected anchor where the owner's anchor is now, so the joint starts satisfied.
    bool AutoConfigureConnectedAnchor = false;
    bool CollideConnected = false;
};

// Where a joint is being made: both Box2D bodies and the anchors, taken from the objects' transforms.
struct JointFrame {
    b2Body* A = nullptr;       // the owner's body
    b2Body* B = nullptr;       // the connected body, or the world's ground body
    Vec2 LocalA, LocalB;       // anchors in the bodies' frames
    Vec2 WorldA, WorldB;       // the same anchors in the world
    float ReferenceAngle = 0;  // radians: B's angle minus A's, now
};

class Joint : public Component {
public:
    ~Joint() override;

    // False once destroyed, when either body went away, or when it could not be made.
    bool IsAlive() const { return _joint != nullptr; }
    RigidBody* OwnerBody() const { return _ownerBody; }
    RigidBody* ConnectedBody() const { return _connectedBody; }
    bool HasConnectedBody() const { return _settings.ConnectedBody != nullptr; }
    Vec2 Anchor() const { return _settings.Anchor; }
    Vec2 ConnectedAnchor() const { return _connectedAnchor; }
    Vec2 WorldAnchor() const;
    Vec2 WorldConnectedAnchor() const;

    // Force and torque the joint applied to the connected body in the last sub-step (N and N·m).
    Vec2 ReactionForce() const;
    float ReactionTorque() const;

    // Removes the joint from the world now; the component itself goes at the end of the frame.
    void Destroy();

    // The joints on an object, in the order they were added.
    static std::vector<Joint*> OnObject(const Entity& object);

    b2Joint* B2Joint() const { return _joint; }

protected:
    explicit Joint(JointSettings settings) : _settings(settings) {}
    // Makes the Box2D joint; called once, when the component is added.
    virtual b2Joint* Make(const JointFrame& frame) = 0;
    PhysicsWorld* World() const { return _world; }

    void OnAwake() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld;
    friend class PhysicsCallbacks;
    void Create();
    void Release();
    void BodyGone();
    void ForgetBody(const RigidBody& body);
    void WorldGone();

    JointSettings _settings;
    Vec2 _connectedAnchor;
    PhysicsWorld* _world = nullptr;
    RigidBody* _ownerBody = nullptr;
    RigidBody* _connectedBody = nullptr;
    b2Joint* _joint = nullptr;
};

}  // namespace engine
