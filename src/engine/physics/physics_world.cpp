/*
 * Owns a Box2D world for a scene and turns its contacts into calls on receiver components. A step
 * pushes layer and transform changes into the bodies and colliders, runs the solver in sub-steps,
 * settles held pairs, writes poses back and then delivers the queued events, so handlers run while
 * the solver is idle. Events and pairs carry collider ids instead of pointers and are looked up
 * again at delivery. Bodies, colliders and joints register themselves by raw pointer, and Shutdown
 * notifies them before the Box2D world is freed.
 */
#include "engine/physics/physics_world.hpp"

#include <algorithm>
#include <cstring>

#include "engine/app/application.hpp"
#include "engine/core/log.hpp"
#include "engine/physics/box2d_bridge.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/joint.hpp"
#include "engine/physics/physics_callbacks.hpp"
#include "engine/physics/physics_debug_draw.hpp"
#include "engine/physics/physics_receiver.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/scene/entity.hpp"
#include "engine/scene/scene.hpp"

namespace engine {

namespace {

// Built on first use, so it does not depend on the initialization order of other globals. The
// pointers do not own their worlds; OnAwake adds an entry and Shutdown removes it.
std::unordered_map<const Scene*, PhysicsWorld*>& Registry() {
    static std::unordered_map<const Scene*, PhysicsWorld*> worlds;
    return worlds;
}

PhysicsSettings Checked(PhysicsSettings s) {
    if (!IsFinite(s.Gravity)) {
        Log::Error("Physics gravity {} is not finite; using (0, -9.81)", s.Gravity.ToString());
        s.Gravity = {0, -9.81f};
    }
    // The lower bound of 1 keeps Step from dividing by zero: 0 becomes 1, and 200 becomes 64.
    s.SubSteps = std::clamp(s.SubSteps, 1, 64);
    s.VelocityIterations = std::clamp(s.VelocityIterations, 1, 100);
    s.PositionIterations = std::clamp(s.PositionIterations, 1, 100);
    return s;
}

}  // namespace

Entity& Collision::OtherEntity() const { return Other->Owner(); }

PhysicsWorld::PhysicsWorld(PhysicsSettings settings)
    : _settings(Checked(settings)),
      _world(std::make_unique<b2World>(ToB2(_settings.Gravity))),
      _callbacks(std::make_unique<PhysicsCallbacks>(*this)) {
    _world->SetContactListener(_callbacks.get());
    _world->SetContactFilter(_callbacks.get());
    _world->SetDestructionListener(_callbacks.get());
    _world->SetAllowSleeping(_settings.AllowSleeping);
    // A default definition is a static body at the origin, which gives the world a fixed body of
    // its own.
    b2BodyDef def;
    _ground = _world->CreateBody(&def);
    // No collider exists yet, so the first step refreshes filters only if the layers change after
    // this.
    _appliedLayers = _layers.Version();
}

// _callbacks is declared after _world and would be destroyed first; shutting down here frees the
// Box2D world while its listener still exists.
PhysicsWorld::~PhysicsWorld() { Shutdown(); }

PhysicsWorld& PhysicsWorld::Of(Scene& scene) {
    if (PhysicsWorld* w = Find(scene)) return *w;
    return scene.CreateEntity("PhysicsWorld").AddComponent<PhysicsWorld>();
}

PhysicsWorld* PhysicsWorld::Find(const Scene& scene) {
    auto it = Registry().find(&scene);
    return it == Registry().end() ? nullptr : it->second;
}

void PhysicsWorld::OnAwake() {
    _scene = &Owner().GetScene();
    auto& reg = Registry();
    if (reg.count(_scene))
        Log::Warning("Scene \"{}\" has a second physics world; the first one stays", _scene->Name());
    else
        reg[_scene] = this;
    _layerChanged = _scene->OnLayerChanged.Subscribe([this](Entity& e) {
        // The object may also hold colliders that belong to another world; those are left alone.
        for (Collider* c : e.GetComponents<Collider>())
            if (c->_world == this) c->RefreshFilter();
    });
    if (Application* app = Application::Current()) {
        _fixedStep = app->OnFixedStep.Subscribe([this](float dt) {
            // Only the registered world steps here, so a second one in the same scene stays idle
            // unless Step is called directly.
            if (Find(*_scene) == this) Step(dt);
        });
    }
}

void PhysicsWorld::OnDestroy() { Shutdown(); }

void PhysicsWorld::Shutdown() {
    // Both OnDestroy and the destructor come here; the second call finds no world and returns.
    if (!_world) return;
    _fixedStep.Reset();
    _layerChanged.Reset();
    if (_scene) {
        auto it = Registry().find(_scene);
        // A second world never got the entry, so its shutdown must not remove the one of the
        // first.
        if (it != Registry().end() && it->second == this) Registry().erase(it);
    }
    // These loops walk the lists themselves, so WorldGone must not register or unregister
    // anything: that would invalidate the iteration.
    for (Joint* j : _joints) j->WorldGone();
    for (Collider* c : _colliders) c->WorldGone();
    for (RigidBody* b : _bodies) b->WorldGone();
    _joints.clear();
    _colliders.clear();
    _bodies.clear();
    _colliderById.clear();
    _pairs.clear();
    _triggerPairs = 0;
    _anyHeld = false;
    _events.clear();
    // Box2D's own teardown frees everything without callbacks.
    _world->SetContactListener(nullptr);
    _world->SetDestructionListener(nullptr);
    _world.reset();
    _ground = nullptr;
}

void PhysicsWorld::SetGravity(Vec2 gravity) {
    if (!IsFinite(gravity)) {
        Log::Error("Physics gravity {} is not finite; ignored", gravity.ToString());
        return;
    }
    _settings.Gravity = gravity;
    if (_world) _world->SetGravity(ToB2(gravity));
}

void PhysicsWorld::SetSubSteps(int subSteps) { _settings.SubSteps = std::clamp(subSteps, 1, 64); }

void PhysicsWorld::SetIterations(int velocity, int position) {
    _settings.VelocityIterations = std::clamp(velocity, 1, 100);
    _settings.PositionIterations = std::clamp(position, 1, 100);
}

void PhysicsWorld::SetAllowSleeping(bool allow) {
    _settings.AllowSleeping = allow;
    if (_world) _world->SetAllowSleeping(allow);
}

void PhysicsWorld::SetLayers(PhysicsLayers layers) { _layers = std::move(layers); }

void PhysicsWorld::IgnoreCollision(const Collider& a, const Collider& b, bool ignore) {
    if (&a == &b) return;
    // KeyOf puts the smaller id first, so ids (7, 3) and (3, 7) share the entry {3, 7}.
    PairKey key = KeyOf(a.ColliderId(), b.ColliderId());
    // True only when the set really changed, so repeating a call does not refilter the fixtures
    // again.
    bool changed = ignore ? _ignored.insert(key).second : _ignored.erase(key) > 0;
    if (!changed) return;
    // Refilter makes Box2D drop (or look again for) the contacts between them at the next step.
    for (const Collider* c : {&a, &b})
        for (b2Fixture* f : c->_fixtures) f->Refilter();
}

bool PhysicsWorld::IsIgnoringCollision(const Collider& a, const Collider& b) const {
    return _ignored.count(KeyOf(a.ColliderId(), b.ColliderId())) > 0;
}

// ---- registration ----

void PhysicsWorld::Register(Collider& c) {
    _colliders.push_back(&c);
    _colliderById[c.ColliderId()] = &c;
}

void PhysicsWorld::Unregister(Collider& c) {
    std::erase(_colliders, &c);
    _colliderById.erase(c.ColliderId());
    // An ignored pair ends when either collider unregisters; otherwise the set would keep entries
    // for colliders that are gone.
    std::erase_if(_ignored, [id = c.ColliderId()](const PairKey& k) { return k.first == id || k.second == id; });
}

void PhysicsWorld::Register(RigidBody& b) { _bodies.push_back(&b); }

void PhysicsWorld::Unregister(RigidBody& b) {
    std::erase(_bodies, &b);
    for (Joint* j : _joints) j->ForgetBody(b);
}

void PhysicsWorld::Register(Joint& j) { _joints.push_back(&j); }
void PhysicsWorld::Unregister(Joint& j) { std::erase(_joints, &j); }

Collider* PhysicsWorld::FindCollider(uint64_t colliderId) const {
    auto it = _colliderById.find(colliderId);
    return it == _colliderById.end() ? nullptr : it->second;
}

// Counts the ground body as well, so a live world without other bodies reports 1.
int PhysicsWorld::BodyCount() const { return _world ? _world->GetBodyCount() : 0; }

// ---- the step ----

void PhysicsWorld::Step(float dt) {
    // A Step called from an event handler or from inside the solver returns at once, so neither
    // the solver nor the event rounds are entered twice.
    if (!_world || _stepping || _dispatching) return;
    // A dt of zero would make h zero and the inverse below infinite.
    if (!IsFinite(dt) || dt <= 0) return;
    SyncBeforeStep();
    // Raised before the solver runs, because DispatchEvents compares it with a pair's EnteredStep
    // to tell new pairs from lasting ones.
    ++_stepCount;
    const int n = _settings.SubSteps;
    // With dt = 0.02 and 4 sub-steps, h is 0.005 and _invSubDt becomes 200.
    const float h = dt / float(n);
    _stepping = true;
    for (int i = 0; i < n; ++i) _world->Step(h, _settings.VelocityIterations, _settings.PositionIterations);
    _stepping = false;
    _invSubDt = 1.f / h;
    // The order matters: the sub-steps show whether rebuilt shapes still touch, settling queues
    // the missing exits in time for this step's dispatch, and poses are written first so that
    // handlers read the new ones.
    SettleHeldPairs();
    WriteBackAfterStep();
    DispatchEvents();
}

bool PhysicsWorld::IsHolding(uint64_t a, uint64_t b) const {
    // One held collider is enough to hold all of its pairs.
    for (uint64_t id : _holding)
        if (id == a || id == b) return true;
    return false;
}

void PhysicsWorld::HoldingBody(const RigidBody& body, const std::function<void()>& f) {
    // Restored afterwards instead of cleared, so a call nested in another one leaves the outer ids
    // held.
    auto saved = _holding;
    for (const Collider* c : body._colliders) _holding.push_back(c->ColliderId());
    f();
    _holding = std::move(saved);
}

void PhysicsWorld::SettleHeldPairs() {
    // Held contacts whose rebuilt shapes no longer touch did end: report them now.
    if (!_anyHeld) return;
    _anyHeld = false;
    for (auto it = _pairs.begin(); it != _pairs.end();) {
        if (it->second.Held && it->second.Touching <= 0) {
            // _triggerPairs has to follow the trigger entries in _pairs, since DispatchEvents
            // skips the search for stays when it is zero.
            if (it->second.Trigger) --_triggerPairs;
            _events.push_back({it->second.Trigger ? EventKind::TriggerExit : EventKind::CollisionExit,
                               it->first.first,
                               it->first.second,
                               {},
                               {},
                               {},
                               0});
            it = _pairs.erase(it);
        } else {
            // Still touching, or never held: the pair goes on and no exit is queued.
            it->second.Held = false;
            ++it;
        }
    }
}

void PhysicsWorld::SortBodiesByDepth() {
    // One pass stores each depth for the comparator and checks the order, so an unchanged
    // hierarchy costs no sort. Depths 0, 1, 1, 2 pass, while 0, 2, 1 are sorted. The stable sort
    // leaves bodies of equal depth in their previous order, which keeps steps repeatable.
    bool sorted = true;
    int prev = -1;
    for (RigidBody* b : _bodies) {
        const int d = b->GetTransform().Depth();
        b->_depth = d;
        if (d < prev) sorted = false;
        prev = d;
    }
    // Parents first, so that a body under a moving body is written after its parent moved.
    if (!sorted)
        std::stable_sort(_bodies.begin(), _bodies.end(),
                         [](RigidBody* x, RigidBody* y) { return x->_depth < y->_depth; });
}

void PhysicsWorld::SyncBeforeStep() {
    // However many layer changes came in since the last step, the filters are refreshed once.
    if (_appliedLayers != _layers.Version()) {
        _appliedLayers = _layers.Version();
        for (Collider* c : _colliders) c->RefreshFilter();
    }
    // WriteBackAfterStep relies on this order too and does not sort again.
    SortBodiesByDepth();
    // Explicit transform writes since the last step are teleports.
    for (RigidBody* b : _bodies) {
        if (!b->_b2) continue;
        const Transform& t = b->GetTransform();
        // The seen values are recorded after each write-back, so poses the solver produced do not
        // count as teleports. A new parent counts even when the version is the same.
        if (t.Version() != b->_seenVersion || b->Owner().Parent() != b->_seenParent) b->MoveToTransform();
    }
    _syncing.assign(_colliders.begin(), _colliders.end());  // Sync may rebuild and re-register nothing, but stay safe
    for (Collider* c : _syncing) c->Sync();
}

void PhysicsWorld::WriteBackAfterStep() {
    for (RigidBody* b : _bodies) {
        if (!b->_b2) continue;
        // Asked only when the body did not move: reading the version rebuilds a pose a write would make stale again.
        auto transformChanged = [b] {
            return b->GetTransform().Version() != b->_seenVersion || b->Owner().Parent() != b->_seenParent;
        };
        if (b->PoseChanged())
            b->WriteToTransform();
        else if (transformChanged()) {
            // An ancestor body moved this object: a dynamic body keeps its world pose, others follow.
            if (b->_type == BodyType::Dynamic)
                b->WriteToTransform();
            else
                b->MoveToTransform();
        }
        // Read after the write above, so that the body's own write counts as seen; otherwise the
        // next SyncBeforeStep would take it for a teleport.
        b->_seenVersion = b->GetTransform().Version();
        b->_seenParent = b->Owner().Parent();
    }
    // Writing poses changes the transforms of the colliders' objects but not their place on their bodies.
    for (Collider* c : _colliders) c->RecordTransform();
}

// ---- events ----

bool PhysicsWorld::Alive(const Collider* c) const { return c && !c->Destroyed() && !c->Owner().IsDestroying(); }

namespace {

template <typename F>
void Notify(Collider& self, F&& f) {
    for (IPhysicsReceiver* r : self.Owner().GetComponents<IPhysicsReceiver>()) {
        // IPhysicsReceiver does not derive from Component, hence the cross-cast. A receiver that
        // is no component has no enabled state and is always called.
        auto* comp = dynamic_cast<Component*>(r);
        if (comp && !comp->IsActiveAndEnabled()) continue;
        f(*r);
    }
}

}  // namespace

void PhysicsWorld::Deliver(const PendingEvent& ev) {
    // Look both up again for every receiver: a handler may destroy either object (deferred) or the collider.
    auto ok = [&] { return Alive(FindCollider(ev.A)) && Alive(FindCollider(ev.B)); };
    // If either collider is gone by now, the event is dropped for both sides, exits included.
    if (!ok()) return;
    Collider& a = *FindCollider(ev.A);
    Collider& b = *FindCollider(ev.B);
    // All receivers on A's object come before those on B's, with the check repeated before each
    // call.
    auto both = [&](auto&& toA, auto&& toB) {
        Notify(a, [&](IPhysicsReceiver& r) {
            if (ok()) toA(r);
        });
        Notify(b, [&](IPhysicsReceiver& r) {
            if (ok()) toB(r);
        });
    };
    switch (ev.Kind) {
        case EventKind::TriggerEnter:
            both([&](IPhysicsReceiver& r) { r.OnTriggerEnter(b); }, [&](IPhysicsReceiver& r) { r.OnTriggerEnter(a); });
            break;
        case EventKind::TriggerExit:
            both([&](IPhysicsReceiver& r) { r.OnTriggerExit(b); }, [&](IPhysicsReceiver& r) { r.OnTriggerExit(a); });
            break;
        case EventKind::CollisionEnter: {
            Collision ca{&a, &b, ev.RelativeVelocity, {}};
            // B gets the mirrored view: if B moves at (3, 0) relative to A, A's receivers read (3,
            // 0) and B's read (-3, 0). The normals are flipped the same way, so each points away
            // from the receiver's own collider.
            Collision cb{&b, &a, -ev.RelativeVelocity, {}};
            for (int i = 0; i < ev.PointCount; ++i) {
                ca.Contacts.push_back({ev.Points[i], ev.Normal});
                cb.Contacts.push_back({ev.Points[i], -ev.Normal});
            }
            both([&](IPhysicsReceiver& r) { r.OnCollisionEnter(ca); },
                 [&](IPhysicsReceiver& r) { r.OnCollisionEnter(cb); });
            break;
        }
        case EventKind::CollisionExit: {
            Collision ca{&a, &b, {}, {}};
            Collision cb{&b, &a, {}, {}};
            both([&](IPhysicsReceiver& r) { r.OnCollisionExit(ca); },
                 [&](IPhysicsReceiver& r) { r.OnCollisionExit(cb); });
            break;
        }
    }
}

void PhysicsWorld::DeliverStay(const PairKey& key) {
    auto it = _pairs.find(key);
    // The key was collected before the event rounds, whose handlers may have ended the pair or
    // made it a non-trigger.
    if (it == _pairs.end() || !it->second.Trigger) return;
    // Only the two ids are used here; the kind is not read.
    PendingEvent ev{EventKind::TriggerEnter, key.first, key.second, {}, {}, {}, 0};
    auto ok = [&] { return Alive(FindCollider(ev.A)) && Alive(FindCollider(ev.B)); };
    if (!ok()) return;
    Collider& a = *FindCollider(ev.A);
    Collider& b = *FindCollider(ev.B);
    Notify(a, [&](IPhysicsReceiver& r) {
        if (ok()) r.OnTriggerStay(b);
    });
    Notify(b, [&](IPhysicsReceiver& r) {
        if (ok()) r.OnTriggerStay(a);
    });
}

void PhysicsWorld::DispatchEvents() {
    // Keys are copied out before any handler runs, because handlers may change _pairs. A pair that
    // entered in this step is left out: one entered in step 10 gets its first stay in step 11.
    std::vector<PairKey> stays;
    if (_triggerPairs > 0)
        for (auto& [key, pair] : _pairs)
            if (pair.Trigger && pair.EnteredStep != _stepCount && pair.Touching > 0) stays.push_back(key);
    _dispatching = true;
    // Handlers may change the world (destroy fixtures, toggle triggers): Box2D then reports the contacts that
    // ended at once, and those are delivered in the following rounds, still after this step.
    for (int round = 0; round < 8 && !_events.empty(); ++round) {
        // Handlers may queue new events while this batch is walked, so the batch is moved out and
        // the new ones wait for the next round. The limit of eight rounds stops handlers that keep
        // causing events from looping forever; what is left stays queued for the next step.
        auto events = std::move(_events);
        // A moved-from vector is valid but its content is unspecified, so it is emptied
        // explicitly.
        _events.clear();
        for (auto& ev : events) Deliver(ev);
    }
    for (auto& key : stays) DeliverStay(key);
    _dispatching = false;
}

// ---- queries ----

namespace {

// Box2D reports each fixture whose broad-phase box meets the query box, and returning false ends
// the search. This turns those fixtures into a list of distinct colliders, running the cheap
// checks before the exact shape test.
class QueryCollector : public b2QueryCallback {
public:
    QueryCollector(const PhysicsWorld& world, uint32_t mask, int max, std::function<bool(b2Fixture*)> test)
        : _world(world), _mask(mask), _max(max), _test(std::move(test)) {}
    bool ReportFixture(b2Fixture* f) override {
        if (int(Hits.size()) >= _max) return false;
        // Compares the fixture's own layer bit only; the collision matrix plays no part in
        // queries.
        if (!(_mask & uint32_t(f->GetFilterData().categoryBits))) return true;
        // Fixtures carry the collider's id in their user data, not a pointer, so an unregistered
        // collider is simply not found.
        Collider* c = _world.FindCollider(uint64_t(f->GetUserData().pointer));
        if (!c || c->Destroyed()) return true;
        // A collider with several fixtures is listed once. Only hits are in the list, so when one
        // fixture fails the test the others still get their chance.
        if (std::find(Hits.begin(), Hits.end(), c) != Hits.end()) return true;
        if (_test(f)) Hits.push_back(c);
        return int(Hits.size()) < _max;
    }
    std::vector<Collider*> Hits;

private:
    const PhysicsWorld& _world;
    uint32_t _mask;
    int _max;
    std::function<bool(b2Fixture*)> _test;
};

std::vector<Collider*> RunQuery(const PhysicsWorld& w, b2AABB box, uint32_t mask, int max,
                                std::function<bool(b2Fixture*)> test) {
    if (!w.B2World() || max <= 0) return {};
    QueryCollector q(w, mask, max, std::move(test));
    w.B2World()->QueryAABB(&q, box);
    // The member of a local object is not moved implicitly on return, so without the move the list
    // would be copied.
    return std::move(q.Hits);
}

bool Overlaps(const b2Shape& probe, b2Fixture* f) {
    // Probes are built in world coordinates, so only the fixture needs its body's transform.
    b2Transform identity;
    identity.SetIdentity();
    const b2Shape* shape = f->GetShape();
    // A chain has one child per edge, and each has to be tested on its own.
    for (int32 i = 0; i < shape->GetChildCount(); ++i)
        if (b2TestOverlap(&probe, 0, shape, i, identity, f->GetBody()->GetTransform())) return true;
    return false;
}

}  // namespace

std::vector<Collider*> PhysicsWorld::OverlapPoint(Vec2 point, uint32_t layerMask, int maxCount) const {
    if (!IsFinite(point)) return {};
    b2AABB box;
    // This box, 0.002 units wide, only finds candidates; TestPoint then decides with the exact
    // point.
    box.lowerBound = ToB2(point) - b2Vec2(0.001f, 0.001f);
    box.upperBound = ToB2(point) + b2Vec2(0.001f, 0.001f);
    b2Vec2 p = ToB2(point);
    return RunQuery(*this, box, layerMask, maxCount, [p](b2Fixture* f) { return f->TestPoint(p); });
}

std::vector<Collider*> PhysicsWorld::OverlapBox(Vec2 center, Vec2 size, float angleDegrees, uint32_t layerMask,
                                                int maxCount) const {
    if (!IsFinite(center) || !IsFinite(size) || !IsFinite(angleDegrees)) return {};
    // Negative sizes are accepted: (-2, 4) gives half extents 1 and 2.
    float hx = std::fabs(size.x) * 0.5f, hy = std::fabs(size.y) * 0.5f;
    // A box thinner than the slop in either direction is reduced to a point test at its center.
    if (hx < b2_linearSlop || hy < b2_linearSlop) return OverlapPoint(center, layerMask, maxCount);
    // Shared because std::function needs a copyable callable, which a lambda owning a unique_ptr
    // is not.
    auto probe = std::make_shared<b2PolygonShape>();
    // Center and angle go into the vertices, which is why the bounds below use an identity
    // transform.
    probe->SetAsBox(hx, hy, ToB2(center), angleDegrees * kDeg2Rad);
    b2AABB box;
    b2Transform identity;
    identity.SetIdentity();
    probe->ComputeAABB(&box, identity, 0);
    return RunQuery(*this, box, layerMask, maxCount, [probe](b2Fixture* f) { return Overlaps(*probe, f); });
}

std::vector<Collider*> PhysicsWorld::OverlapCircle(Vec2 center, float radius, uint32_t layerMask, int maxCount) const {
    if (!IsFinite(center) || !IsFinite(radius)) return {};
    // Zero and negative radii become a point test.
    if (radius <= 0) return OverlapPoint(center, layerMask, maxCount);
    auto probe = std::make_shared<b2CircleShape>();
    probe->m_p = ToB2(center);
    probe->m_radius = radius;
    b2AABB box;
    box.lowerBound = probe->m_p - b2Vec2(radius, radius);
    box.upperBound = probe->m_p + b2Vec2(radius, radius);
    return RunQuery(*this, box, layerMask, maxCount, [probe](b2Fixture* f) { return Overlaps(*probe, f); });
}

// ---- debug and determinism ----

void PhysicsWorld::DrawDebug(SDL_Renderer* renderer, const std::function<Vec2(Vec2)>& worldToScreen) const {
    if (!_world || !renderer || !worldToScreen) return;
    PhysicsDebugDraw draw(renderer, worldToScreen);
    draw.SetFlags(b2Draw::e_shapeBit | b2Draw::e_jointBit);
    _world->SetDebugDraw(&draw);
    _world->DebugDraw();
    // The drawer lives on this stack frame, so the world must not keep its address after the
    // return.
    _world->SetDebugDraw(nullptr);
    for (b2Contact* c = _world->GetContactList(); c; c = c->GetNext()) {
        // The contact list also holds pairs whose bounding boxes overlap without the shapes
        // touching.
        if (!c->IsTouching()) continue;
        b2WorldManifold wm;
        c->GetWorldManifold(&wm);
        for (int i = 0; i < c->GetManifold()->pointCount; ++i) draw.DrawContact(wm.points[i], wm.normal);
    }
}

// Visits bodies in list order, ground body included, so the same bodies created in another order
// hash differently. Without a world the starting value is returned.
uint64_t PhysicsWorld::StateHash() const {
    uint64_t h = 1469598103934665603ull;
    auto mix = [&h](float v) {
        uint32_t bits;
        // Takes the exact bits, so 0.0 and -0.0 give different hashes.
        std::memcpy(&bits, &v, sizeof bits);
        for (int i = 0; i < 4; ++i) {
            // Bytes are taken by shifting, lowest first, so the result does not depend on the
            // machine's byte order.
            h ^= (bits >> (8 * i)) & 0xFFu;
            h *= 1099511628211ull;
        }
    };
    if (!_world) return h;
    for (const b2Body* b = _world->GetBodyList(); b; b = b->GetNext()) {
        mix(b->GetPosition().x);
        mix(b->GetPosition().y);
        mix(b->GetAngle());
        mix(b->GetLinearVelocity().x);
        mix(b->GetLinearVelocity().y);
        mix(b->GetAngularVelocity());
    }
    return h;
}

}  // namespace engine
