/*
 * Ties a Box2D body to a scene object: OnAwake registers with the world, creates the body and
 * takes in the colliders below it, and OnDestroy undoes this in reverse. Settings are stored in
 * fields first and pushed to the body if there is one, so values set before waking reach
 * CreateBody. Velocities and forces live only in the Box2D body and are dropped without one.
 * Changes that affect how the body is simulated go through RefreshType, which ends in ApplyMass
 * because Box2D recomputes mass from the shapes. MoveToTransform and WriteToTransform carry the
 * pose each way and record it for PoseChanged.
 */
#include "engine/physics/rigid_body.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/physics/box2d_bridge.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/scene/entity.hpp"
#include "engine/scene/scene.hpp"

namespace engine {

namespace {

b2BodyType ToB2(BodyType t) {
    switch (t) {
        case BodyType::Static:
            return b2_staticBody;
        case BodyType::Kinematic:
            return b2_kinematicBody;
        case BodyType::Dynamic:
            break;
    }
    return b2_dynamicBody;
}

bool CheckFinite(float v, const char* what) {
    if (IsFinite(v)) return true;
    Log::Warning("RigidBody {} {} is not finite; ignored", what, v);
    return false;
}

bool CheckFinite(Vec2 v, const char* what) {
    if (IsFinite(v)) return true;
    Log::Warning("RigidBody {} {} is not finite; ignored", what, v.ToString());
    return false;
}

}  // namespace

RigidBody::RigidBody(BodyType type) : _type(type) {}

RigidBody::~RigidBody() {
    // The world is null before OnAwake and again after OnDestroy or WorldGone, so there is nothing
    // left to tear down in those cases.
    if (!_world) return;
    // Removed without OnDestroy (the object is being freed): drop the body and what hangs on it.
    for (Collider* c : std::vector<Collider*>(_colliders)) c->Clear();
    if (_b2) _world->B2World()->DestroyBody(_b2);
    _b2 = nullptr;
    _world->Unregister(*this);
    _world = nullptr;
}

// The order matters: CreateBody needs the world, and colliders can attach only once the body
// exists. Only colliders of the same world that now resolve to a different body are rebuilt.
void RigidBody::OnAwake() {
    _world = &PhysicsWorld::Of(Owner().GetScene());
    _world->Register(*this);
    CreateBody();
    // Colliders already below this object now belong to it.
    for (Collider* c : Owner().GetComponentsInChildren<Collider>(true))
        if (c->_world == _world && c->ResolveBody() != c->_body) c->Rebuild();
}

void RigidBody::CreateBody() {
    const Transform& t = GetTransform();
    Vec3 p = t.Position();
    float angle = t.Angle();
    b2BodyDef def;
    def.type = ToB2(_type);
    // Box2D asserts on a non-finite position or angle, so such a pose keeps the definition's
    // default, the origin.
    if (IsFinite(p.xy()) && IsFinite(angle)) {
        def.position = {p.x, p.y};
        def.angle = angle * kDeg2Rad;
    } else {
        Log::Warning("RigidBody on \"{}\" has a non-finite pose; placed at the origin", Owner().Name());
    }
    def.gravityScale = _gravityScale;
    def.fixedRotation = _fixedRotation;
    def.linearDamping = _linearDamping;
    def.angularDamping = _angularDamping;
    // OnEnable and OnDisable act only on an existing body, so the current state has to be copied
    // in here.
    def.enabled = Owner().ActiveInHierarchy() && Enabled();
    _b2 = _world->B2World()->CreateBody(&def);
    // Notes which transform version and parent this pose was taken from.
    _seenVersion = t.Version();
    _seenParent = Owner().Parent();
    RememberPose();
    ApplyMass();
}

void RigidBody::OnEnable() {
    if (_b2) _b2->SetEnabled(true);
}

void RigidBody::OnDisable() {
    if (_b2) _b2->SetEnabled(false);
}

void RigidBody::OnDestroy() {
    if (!_world) return;
    PhysicsWorld* world = _world;
    // Works on a copy, so the loops below do not depend on the member list staying unchanged while
    // colliders are cleared.
    auto colliders = _colliders;
    // Colliders that stay (only this component was removed) move to the next body up, or their own static one,
    // and keep their contacts.
    std::vector<Collider*> staying;
    for (Collider* c : colliders)
        if (!c->Destroyed() && !c->Owner().IsDestroying()) staying.push_back(c);
    // The ids are held from before Clear until after Build, and the earlier list is then put back,
    // so a hold already in progress survives this one.
    auto saved = world->_holding;
    for (Collider* c : staying) world->_holding.push_back(c->ColliderId());
    for (Collider* c : colliders) c->Clear();
    // Box2D tells the joints on this body (SayGoodbye) as it goes.
    if (_b2) world->B2World()->DestroyBody(_b2);
    // The body is gone and unregistered before the staying colliders are built again, so they
    // cannot attach to it.
    _b2 = nullptr;
    world->Unregister(*this);
    _world = nullptr;
    for (Collider* c : staying) c->Build();
    world->_holding = std::move(saved);
}

// Only forgets pointers and destroys nothing, for when the Box2D world takes its bodies with it.
// The null world also makes the destructor return early.
void RigidBody::WorldGone() {
    _b2 = nullptr;
    _colliders.clear();
    _world = nullptr;
}

void RigidBody::SetType(BodyType type) {
    if (_type == type) return;
    _type = type;
    if (type == BodyType::Static && _b2) {
        _b2->SetLinearVelocity({0, 0});
        _b2->SetAngularVelocity(0);
    }
    RefreshType();
}

// The empty check is needed because all_of is true for an empty list. A kinematic body with two
// triggers gives true; adding one solid collider makes it false.
bool RigidBody::RunsAsDynamic() const {
    if (_type == BodyType::Dynamic) return true;
    if (_type != BodyType::Kinematic || _colliders.empty()) return false;
    return std::all_of(_colliders.begin(), _colliders.end(), [](const Collider* c) { return c->IsTrigger(); });
}

void RigidBody::RefreshType() {
    if (!_b2) return;
    bool emulated = _type == BodyType::Kinematic && RunsAsDynamic();
    b2BodyType want = RunsAsDynamic() ? b2_dynamicBody : ToB2(_type);
    // Box2D drops a body's contacts when its type changes; they go on, so they are held, not ended.
    if (_b2->GetType() != want) _world->HoldingBody(*this, [&] { _b2->SetType(want); });
    _b2->SetGravityScale(emulated ? 0.f : _gravityScale);
    // Box2D does not update contacts between a sleeping body and a static one, so an emulated body
    // that slept would stop noticing static triggers.
    _b2->SetSleepingAllowed(!emulated);
    if (_b2->IsFixedRotation() != (emulated || _fixedRotation)) _b2->SetFixedRotation(emulated || _fixedRotation);
    // SetType and SetFixedRotation make Box2D reset the mass from the shapes, so the explicit mass
    // is put back last.
    ApplyMass();
}

// Two unit squares centred at (0,0) and (2,0) give m = 2, centre (1,0) and inertia 1/6 + 25/6 =
// 13/3 about the body origin. About the centre that is 13/3 - 2 = 7/3. With _mass = 6 it scales by
// 3 to 7, and moving back to the origin adds 6, so I = 13.
void RigidBody::ApplyMass() {
    if (!_b2 || _b2->GetType() != b2_dynamicBody) return;
    // The shapes give the centre and the inertia for density 1; scale them to the explicit mass.
    float m = 0, inertia = 0;
    b2Vec2 center(0, 0);
    for (b2Fixture* f = _b2->GetFixtureList(); f; f = f->GetNext()) {
        if (f->GetDensity() <= 0) continue;
        b2MassData md;
        f->GetMassData(&md);
        m += md.mass;
        center += md.mass * md.center;
        inertia += md.I;
    }
    b2MassData data;
    data.mass = _mass;
    if (m > 0) {
        center *= 1.f / m;
        float aboutCenter = inertia - m * b2Dot(center, center);
        data.center = center;
        // SetMassData expects inertia about the body origin, not the centre of mass, hence the
        // second term.
        data.I = aboutCenter * (_mass / m) + _mass * b2Dot(center, center);
    } else {
        // Without any shape mass the body still has its explicit mass, but zero inertia means
        // Box2D does not let torque turn it.
        data.center = {0, 0};
        data.I = 0;
    }
    _b2->SetMassData(&data);
}

void RigidBody::SetMass(float mass) {
    if (!CheckFinite(mass, "mass")) return;
    if (mass <= 0) {
        Log::Warning("RigidBody mass {} on \"{}\" must be positive; ignored", mass, Owner().Name());
        return;
    }
    _mass = mass;
    ApplyMass();
}

// Goes through RefreshType rather than straight to the body, so an emulated kinematic body stays
// weightless while the new scale is remembered.
void RigidBody::SetGravityScale(float scale) {
    if (!CheckFinite(scale, "gravity scale")) return;
    _gravityScale = scale;
    RefreshType();
}

void RigidBody::SetFixedRotation(bool fixed) {
    _fixedRotation = fixed;
    RefreshType();
}

void RigidBody::SetLinearDamping(float damping) {
    if (!CheckFinite(damping, "linear damping")) return;
    // Negative damping is clamped rather than refused: -0.5 is stored as 0.
    _linearDamping = std::max(0.f, damping);
    if (_b2) _b2->SetLinearDamping(_linearDamping);
}

void RigidBody::SetAngularDamping(float damping) {
    if (!CheckFinite(damping, "angular damping")) return;
    _angularDamping = std::max(0.f, damping);
    if (_b2) _b2->SetAngularDamping(_angularDamping);
}

Vec2 RigidBody::Velocity() const { return _b2 ? FromB2(_b2->GetLinearVelocity()) : Vec2{}; }

// The value is checked before the body, so a bad velocity is logged even when there is no body to
// receive it.
void RigidBody::SetVelocity(Vec2 v) {
    if (!CheckFinite(v, "velocity") || !_b2) return;
    _b2->SetLinearVelocity(ToB2(v));
}

float RigidBody::AngularVelocity() const { return _b2 ? _b2->GetAngularVelocity() * kRad2Deg : 0.f; }

void RigidBody::SetAngularVelocity(float degreesPerSecond) {
    if (!CheckFinite(degreesPerSecond, "angular velocity") || !_b2) return;
    _b2->SetAngularVelocity(degreesPerSecond * kDeg2Rad);
}

// Box2D applies forces to dynamic bodies only; on other types this has no effect.
void RigidBody::AddForce(Vec2 force) {
    if (!CheckFinite(force, "force") || !_b2) return;
    _b2->ApplyForceToCenter(ToB2(force), true);
}

void RigidBody::AddForceAtPosition(Vec2 force, Vec2 worldPoint) {
    if (!CheckFinite(force, "force") || !CheckFinite(worldPoint, "force point") || !_b2) return;
    _b2->ApplyForce(ToB2(force), ToB2(worldPoint), true);
}

void RigidBody::AddTorque(float torque) {
    if (!CheckFinite(torque, "torque") || !_b2) return;
    _b2->ApplyTorque(torque, true);
}

Vec2 RigidBody::Position() const { return _b2 ? FromB2(_b2->GetPosition()) : GetTransform().Position().xy(); }
float RigidBody::Angle() const { return _b2 ? _b2->GetAngle() * kRad2Deg : GetTransform().Angle(); }
Vec2 RigidBody::WorldCenterOfMass() const { return _b2 ? FromB2(_b2->GetWorldCenter()) : Position(); }

// Box2D reports inertia about the body origin, so the mass times squared centre distance is taken
// off, the reverse of the last step in ApplyMass: 13 - 6 * 1 = 7.
float RigidBody::Inertia() const {
    if (!_b2) return 0;
    return _b2->GetInertia() - _b2->GetMass() * b2Dot(_b2->GetLocalCenter(), _b2->GetLocalCenter());
}

bool RigidBody::IsAwake() const { return _b2 && _b2->IsAwake(); }
void RigidBody::WakeUp() {
    if (_b2) _b2->SetAwake(true);
}

int RigidBody::GetContacts(std::vector<ContactInfo>& out, int maxCount) const {
    out.clear();
    if (!_b2 || !_world) return 0;
    for (b2ContactEdge* ce = _b2->GetContactList(); ce && int(out.size()) < maxCount; ce = ce->next) {
        b2Contact* c = ce->contact;
        // Box2D also lists pairs whose bounding boxes merely overlap, so those not touching are
        // skipped.
        if (!c->IsTouching() || !c->IsEnabled()) continue;
        bool ownIsA = c->GetFixtureA()->GetBody() == _b2;
        b2Fixture* own = ownIsA ? c->GetFixtureA() : c->GetFixtureB();
        b2Fixture* other = ownIsA ? c->GetFixtureB() : c->GetFixtureA();
        b2WorldManifold wm;
        c->GetWorldManifold(&wm);
        const b2Manifold* m = c->GetManifold();
        Collider* otherCollider = _world->FindCollider(uint64_t(other->GetUserData().pointer));
        // The limit is checked per point as well: three contacts of two points with a limit of 5
        // give 2 + 2 + 1. Sensor contacts have no manifold points and add nothing.
        for (int i = 0; i < m->pointCount && int(out.size()) < maxCount; ++i) {
            ContactInfo info;
            info.Point = FromB2(wm.points[i]);
            // Box2D's normal points from fixture A to B; flipping it when this body is B makes it
            // point from this body to the other.
            info.Normal = ownIsA ? FromB2(wm.normal) : -FromB2(wm.normal);
            info.NormalImpulse = m->points[i].normalImpulse;
            info.TangentImpulse = m->points[i].tangentImpulse;
            info.Own = _world->FindCollider(uint64_t(own->GetUserData().pointer));
            info.Other = otherCollider;
            info.OtherLayer = otherCollider ? otherCollider->Layer() : 0;
            out.push_back(info);
        }
    }
    return int(out.size());
}

// Compares exactly, so even the smallest movement counts. Needs an existing body, as do the three
// pose methods below.
bool RigidBody::PoseChanged() const {
    const b2Vec2& p = _b2->GetPosition();
    return p.x != _lastX || p.y != _lastY || _b2->GetAngle() != _lastAngle;
}

void RigidBody::RememberPose() {
    _lastX = _b2->GetPosition().x;
    _lastY = _b2->GetPosition().y;
    _lastAngle = _b2->GetAngle();
}

void RigidBody::MoveToTransform() {
    const Transform& t = GetTransform();
    Vec3 p = t.Position();
    float angle = t.Angle();
    if (IsFinite(p.xy()) && IsFinite(angle)) {
        // SetTransform leaves the velocities alone, and waking the body lets it react to its new
        // surroundings.
        _b2->SetTransform({p.x, p.y}, angle * kDeg2Rad);
        _b2->SetAwake(true);
    } else {
        Log::Warning("RigidBody on \"{}\" was moved to a non-finite pose; ignored", Owner().Name());
    }
    // Recorded even when the pose was refused, so that version of the transform counts as seen.
    _seenVersion = t.Version();
    _seenParent = Owner().Parent();
    RememberPose();
}

void RigidBody::WriteToTransform() {
    Transform& t = GetTransform();
    const b2Vec2& p = _b2->GetPosition();
    // Physics has no depth, so the object's own z is kept.
    t.SetPosition({p.x, p.y, t.Position().z});
    t.SetAngle(_b2->GetAngle() * kRad2Deg);
    RememberPose();
}

}  // namespace engine
