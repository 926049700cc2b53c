/*
 * Ties a collider to its Box2D fixtures. Waking registers it with the scene's world, and Build
 * then puts fixtures on the nearest live RigidBody or on a static body of its own, while Clear
 * takes them away again. Sync compares the transform version and parent with those last recorded
 * and rebuilds, moves the static body or does nothing. Shape and trigger changes made during a
 * step set _dirty, which Sync turns into a rebuild later.
 */
#include "engine/physics/collider.hpp"

#include <algorithm>
#include <atomic>

#include "engine/core/log.hpp"
#include "engine/physics/box2d_bridge.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/scene/entity.hpp"
#include "engine/scene/scene.hpp"

namespace engine {

namespace {
// Atomic, so colliders constructed on different threads still get distinct ids.
std::atomic<uint64_t> g_nextColliderId{1};
}

Collider::Collider() : _id(g_nextColliderId++) {}

Collider::~Collider() {
    // A collider removed without OnDestroy (its world went first, or it was never awake) has nothing to free.
    if (_world) {
        Clear();
        _world->Unregister(*this);
        _world = nullptr;
    }
}

void Collider::OnAwake() {
    _world = &PhysicsWorld::Of(Owner().GetScene());
    _world->Register(*this);
}

void Collider::OnEnable() { Build(); }

void Collider::OnDisable() { Clear(); }

void Collider::OnDestroy() {
    if (!_world) return;
    // Clear needs _world to destroy the static body, so it runs before the pointer is dropped.
    // With _world null afterwards, the destructor has nothing left to do.
    Clear();
    _world->Unregister(*this);
    _world = nullptr;
}

void Collider::WorldGone() {
    // The Box2D world is about to be freed with everything in it.
    _fixtures.clear();
    // Pointers are forgotten without any Destroy call, since freeing the Box2D world frees its
    // bodies and fixtures.
    _fixtureBody = nullptr;
    _ownBody = nullptr;
    _body = nullptr;
    _world = nullptr;
}

int Collider::Layer() const {
    int layer = Owner().Layer();
    // The result serves as a shift count and a mask index in Build and RefreshFilter, so it has to
    // be a valid layer.
    if (layer < 0 || layer >= PhysicsLayers::kMaxLayers) return 0;
    return layer;
}

void Collider::SetTrigger(bool trigger) {
    if (_trigger == trigger) return;
    _trigger = trigger;
    // Rebuilt rather than flagged, and not held: the old contacts end (exits) and the new kind begins (enters).
    if (!_world) return;
    // Box2D is locked while stepping and cannot create or destroy fixtures, so the rebuild waits
    // for Sync.
    if (_world->IsStepping())
        _dirty = true;
    else
        Build();
}

void Collider::SetFriction(float friction) {
    if (!IsFinite(friction) || friction < 0) {
        Log::Warning("Collider friction {} ignored", friction);
        return;
    }
    _friction = friction;
    // Live fixtures take the value without a rebuild; Build passes the stored one to later
    // fixtures.
    for (b2Fixture* f : _fixtures) f->SetFriction(friction);
}

void Collider::SetRestitution(float restitution) {
    if (!IsFinite(restitution) || restitution < 0) {
        Log::Warning("Collider restitution {} ignored", restitution);
        return;
    }
    _restitution = restitution;
    for (b2Fixture* f : _fixtures) f->SetRestitution(restitution);
}

bool Collider::OverlapPoint(Vec2 world) const {
    if (!IsFinite(world)) return false;
    for (b2Fixture* f : _fixtures)
        if (f->TestPoint(ToB2(world))) return true;
    return false;
}

void Collider::ShapeChanged() {
    if (!_world) return;
    if (_world->IsStepping()) {
        _dirty = true;
        return;
    }
    Rebuild();
}

void Collider::Rebuild() {
    if (!_world) return;
    _world->Holding({_id}, [this] { Build(); });
}

RigidBody* Collider::ResolveBody() const {
    // Starts at the collider's own object. A RigidBody without a Box2D body, or in another world,
    // is passed over, so one further up may be chosen.
    for (const Entity* e = &Owner(); e; e = e->Parent())
        for (RigidBody* rb : e->GetComponents<RigidBody>())
            if (rb->_b2 && rb->_world == _world) return rb;
    return nullptr;
}

void Collider::Build() {
    // Clearing first lets Build be called repeatedly without doubling fixtures. If the next check
    // returns, _dirty keeps its value.
    Clear();
    if (!_world || !IsActiveAndEnabled()) return;
    _dirty = false;
    RigidBody* rb = ResolveBody();
    const Transform& own = GetTransform();
    b2Body* target = nullptr;
    Affine2 toBody;
    if (rb) {
        toBody = ObjectToBody(own, rb->GetTransform());
        target = rb->_b2;
    } else {
        Affine2 frame = BodyFrameOf(own);
        if (!IsFinite(frame)) {
            Log::Warning("Collider on \"{}\" has a non-finite pose; left out of the world", Owner().Name());
            return;
        }
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position = {frame.tx, frame.ty};
        def.angle = own.Angle() * kDeg2Rad;
        def.enabled = true;
        _ownBody = _world->B2World()->CreateBody(&def);
        target = _ownBody;
        // The frame has position and angle but no scale, so the scale stays in toBody: an
        // unrotated object at (5, 0) with scale 2 maps the local point (1, 0) to (2, 0).
        toBody = frame.Inverse() * own.WorldMatrix();
    }
    _builtToBody = toBody;
    // Recorded before the finite check, so a collider with a bad transform is not retried, with a
    // new warning, at every Sync while nothing changes.
    RecordTransform();
    if (!IsFinite(toBody)) {
        Log::Warning("Collider on \"{}\" has a non-finite transform; left out of the world", Owner().Name());
        return;
    }
    ShapeSink sink;
    BuildShapes(toBody, sink);
    b2FixtureDef def;
    def.density = _trigger ? 0.f : 1.f;  // only the distribution matters: bodies set their mass explicitly
    def.friction = _friction;
    def.restitution = _restitution;
    def.isSensor = _trigger;
    int layer = Layer();
    // One bit per layer: layer 3 gives 8.
    def.filter.categoryBits = uint16_t(1u << layer);
    def.filter.maskBits = _world->Layers().CollisionMask(layer);
    def.userData.pointer = uintptr_t(_id);
    _fixtureBody = target;
    // CreateFixture clones the shape, so the local sink may go out of scope afterwards.
    for (auto& s : sink.Circles) {
        def.shape = &s;
        _fixtures.push_back(target->CreateFixture(&def));
    }
    for (auto& s : sink.Polygons) {
        def.shape = &s;
        _fixtures.push_back(target->CreateFixture(&def));
    }
    // Attaches even when the sink stayed empty; otherwise the next transform change would look to
    // Sync like a change of body.
    if (rb) {
        _body = rb;
        rb->_colliders.push_back(this);
        rb->RefreshType();
        rb->ApplyMass();
    }
}

void Collider::Clear() {
    // Fixtures go before the static body, because destroying a body frees its fixtures and would
    // leave these pointers dangling.
    if (_fixtureBody)
        for (b2Fixture* f : _fixtures) _fixtureBody->DestroyFixture(f);
    _fixtures.clear();
    _fixtureBody = nullptr;
    if (_body) {
        RigidBody* rb = _body;
        _body = nullptr;
        std::erase(rb->_colliders, this);
        // A RigidBody whose Box2D body is already gone only loses its list entry; there is no type
        // or mass left to refresh.
        if (rb->_b2) {
            rb->RefreshType();
            rb->ApplyMass();
        }
    }
    if (_ownBody && _world && _world->B2World()) _world->B2World()->DestroyBody(_ownBody);
    _ownBody = nullptr;
}

void Collider::RecordTransform() {
    _seenVersion = GetTransform().Version();
    _seenParent = Owner().Parent();
}

void Collider::Sync() {
    if (!_world) return;
    const Transform& own = GetTransform();
    // Unchanged colliders are the common case; the active check walks the object tree, so it comes second.
    if (!_dirty && own.Version() == _seenVersion && Owner().Parent() == _seenParent) return;
    if (!IsActiveAndEnabled()) return;
    RigidBody* rb = ResolveBody();
    // The last case covers a collider that got no body at all, such as one whose pose was
    // non-finite when it was built.
    if (_dirty || rb != _body || (!rb && !_ownBody && _fixtures.empty())) {
        Rebuild();
        return;
    }
    if (rb) {
        // When body and collider move together, their relative matrix stays the same and the
        // fixtures can remain.
        if (!NearlyEqual(ObjectToBody(own, rb->GetTransform()), _builtToBody)) {
            Rebuild();
            return;
        }
    } else if (_ownBody) {
        Affine2 frame = BodyFrameOf(own);
        Affine2 toBody = frame.Inverse() * own.WorldMatrix();
        // Moving or turning the object cancels out in toBody, so those only move the static body
        // below. A scale going from 1 to 2 does not cancel and needs new shapes.
        if (!NearlyEqual(toBody, _builtToBody)) {
            Rebuild();
            return;
        }
        if (IsFinite(frame)) {
            _ownBody->SetTransform({frame.tx, frame.ty}, own.Angle() * kDeg2Rad);
            _ownBody->SetAwake(true);
        }
    }
    // Reached when no rebuild was needed; on the other paths Build does the recording.
    RecordTransform();
}

void Collider::RefreshFilter() {
    if (!_world) return;
    int layer = Layer();
    b2Filter filter;
    filter.categoryBits = uint16_t(1u << layer);
    filter.maskBits = _world->Layers().CollisionMask(layer);
    // Changes the filter in place with the bits Build would compute, so the fixtures survive a
    // layer or mask change.
    for (b2Fixture* f : _fixtures) f->SetFilterData(filter);
}

}  // namespace engine
