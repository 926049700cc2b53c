/*
 * Ties a component's life to that of a Box2D joint. OnAwake registers with the world and calls
 * Create, which finds the bodies, builds a JointFrame and hands it to the subclass's Make. The
 * joint can end from either side: Release destroys it through the world, while BodyGone and
 * WorldGone only clear pointers. A null _joint therefore means there is nothing left to destroy.
 */
#include "engine/physics/joint.hpp"

#include "engine/core/log.hpp"
#include "engine/physics/box2d_bridge.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/scene/entity.hpp"
#include "engine/scene/scene.hpp"

namespace engine {

// Does the work of OnDestroy for a component that never got that call; otherwise _world is already
// null and nothing is done twice.
Joint::~Joint() {
    if (!_world) return;
    Release();
    _world->Unregister(*this);
    _world = nullptr;
}

void Joint::OnAwake() {
    _world = &PhysicsWorld::Of(Owner().GetScene());
    _world->Register(*this);
    Create();
}

void Joint::OnDestroy() {
    if (!_world) return;
    Release();
    _world->Unregister(*this);
    _world = nullptr;
}

void Joint::Create() {
    RigidBody* owner = nullptr;
    // Climbs from this object to its parents, passing over bodies that have no Box2D body or
    // belong to another world.
    for (const Entity* e = &Owner(); e && !owner; e = e->Parent())
        for (RigidBody* rb : e->GetComponents<RigidBody>())
            if (rb->B2Body() && rb->World() == _world) {
                owner = rb;
                break;
            }
    if (!owner) {
        Log::Error("Joint on \"{}\" has no RigidBody on its object or above; not made", Owner().Name());
        return;
    }
    RigidBody* connected = _settings.ConnectedBody;
    if (connected && (!connected->B2Body() || connected->World() != _world)) {
        Log::Error("Joint on \"{}\": the connected body is not in this scene's world; not made", Owner().Name());
        return;
    }
    if (connected == owner) {
        Log::Error("Joint on \"{}\" connects a body to itself; not made", Owner().Name());
        return;
    }
    if (!IsFinite(_settings.Anchor) || !IsFinite(_settings.ConnectedAnchor)) {
        Log::Error("Joint on \"{}\" has a non-finite anchor; not made", Owner().Name());
        return;
    }
    const Transform& ownerBodyT = owner->GetTransform();
    JointFrame f;
    f.A = owner->B2Body();
    // The anchor goes through this object's transform, not the body's, because the joint may sit
    // on a child of the body.
    f.WorldA = GetTransform().TransformPoint(_settings.Anchor);
    f.LocalA = BodyFrameOf(ownerBodyT).Inverse().Apply(f.WorldA);
    float angleA = ownerBodyT.Angle() * kDeg2Rad;
    if (connected) {
        const Transform& ct = connected->GetTransform();
        f.B = connected->B2Body();
        f.WorldB = _settings.AutoConfigureConnectedAnchor ? f.WorldA : ct.TransformPoint(_settings.ConnectedAnchor);
        f.LocalB = BodyFrameOf(ct).Inverse().Apply(f.WorldB);
        f.ReferenceAngle = ct.Angle() * kDeg2Rad - angleA;
        _connectedAnchor =
            _settings.AutoConfigureConnectedAnchor ? ct.InverseTransformPoint(f.WorldA) : _settings.ConnectedAnchor;
    } else {
        f.B = _world->GroundBody();
        f.WorldB = _settings.AutoConfigureConnectedAnchor ? f.WorldA : _settings.ConnectedAnchor;
        // The ground body's frame is taken as the world's, so the world point serves as the local
        // one and B's angle counts as 0.
        f.LocalB = f.WorldB;
        f.ReferenceAngle = -angleA;
        _connectedAnchor = f.WorldB;
    }
    if (!IsFinite(f.LocalA) || !IsFinite(f.LocalB) || !IsFinite(f.ReferenceAngle)) {
        Log::Error("Joint on \"{}\": the bodies have non-finite poses; not made", Owner().Name());
        return;
    }
    _joint = Make(f);
    if (!_joint) return;
    // Lets PhysicsCallbacks::SayGoodbye find this component when Box2D drops the joint along with
    // a body.
    _joint->GetUserData().pointer = uintptr_t(this);
    _ownerBody = owner;
    _connectedBody = connected;
}

void Joint::Release() {
    // Needs _world, so callers clear that pointer only after this.
    if (_joint && _world && _world->B2World()) _world->B2World()->DestroyJoint(_joint);
    _joint = nullptr;
}

// Box2D is already destroying the joint when SayGoodbye calls this, so DestroyJoint must not be
// called as well.
void Joint::BodyGone() {
    _joint = nullptr;
    _ownerBody = nullptr;
    _connectedBody = nullptr;
}

void Joint::ForgetBody(const RigidBody& body) {
    if (_ownerBody == &body || _connectedBody == &body) BodyGone();
    // Clears the setting even if no joint was made, so Create can't later read a dangling body.
    if (_settings.ConnectedBody == &body) _settings.ConnectedBody = nullptr;
}

void Joint::WorldGone() {
    _joint = nullptr;
    _ownerBody = nullptr;
    _connectedBody = nullptr;
    _world = nullptr;
}

void Joint::Destroy() {
    Release();
    // The Box2D joint is gone by now, so IsAlive is false at once; the check avoids removing the
    // component twice.
    if (!Destroyed()) Owner().RemoveComponent(*this);
}

Vec2 Joint::WorldAnchor() const {
    if (_joint) return FromB2(_joint->GetAnchorA());
    return GetTransform().TransformPoint(_settings.Anchor);
}

Vec2 Joint::WorldConnectedAnchor() const {
    if (_joint) return FromB2(_joint->GetAnchorB());
    return _connectedAnchor;
}

Vec2 Joint::ReactionForce() const {
    if (!_joint || !_world) return {};
    // Box2D keeps impulses, and the inverse step time turns them into force: 2 N·s over 1/120 s is
    // 240 N.
    return FromB2(_joint->GetReactionForce(_world->SubStepInvDt()));
}

float Joint::ReactionTorque() const {
    if (!_joint || !_world) return 0;
    return _joint->GetReactionTorque(_world->SubStepInvDt());
}

std::vector<Joint*> Joint::OnObject(const Entity& object) { return object.GetComponents<Joint>(); }

}  // namespace engine
