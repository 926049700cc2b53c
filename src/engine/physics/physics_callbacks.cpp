/*
 * Box2D reports contacts per fixture, while the world's events are per pair of colliders.
 * BeginContact and EndContact bridge the two with a Touching count in _pairs: the first touch
 * queues an enter event and the last separation an exit. For two pieces landing on one floor the
 * count runs 1, 2, 1, 0, with events only at the first 1 and at 0. A held pair skips both events.
 */
#include "engine/physics/physics_callbacks.hpp"

#include <algorithm>

#include "engine/physics/box2d_bridge.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/joint.hpp"
#include "engine/physics/physics_world.hpp"

namespace engine {

namespace {
uint64_t IdOf(b2Fixture* f) { return uint64_t(f->GetUserData().pointer); }
}  // namespace

void PhysicsCallbacks::BeginContact(b2Contact* contact) {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    uint64_t a = IdOf(fa), b = IdOf(fb);
    // Id 0 marks a fixture with no collider id, and equal ids are pieces of one collider; neither
    // makes a pair.
    if (a == 0 || b == 0 || a == b) return;
    auto& pair = _world._pairs[PhysicsWorld::KeyOf(a, b)];
    if (++pair.Touching > 1) return;  // another piece of the same two colliders already touches
    if (pair.Held) {
        // Rebuilt shapes touching again: the same contact going on.
        pair.Held = false;
        return;
    }
    const bool wasTrigger = pair.Trigger;
    pair.Trigger = fa->IsSensor() || fb->IsSensor();
    // Adjusts by the change, so a new trigger pair adds 1 and an entry that was already a trigger
    // adds 0.
    _world._triggerPairs += int(pair.Trigger) - int(wasTrigger);
    pair.EnteredStep = _world._stepCount;
    PhysicsWorld::PendingEvent ev{
        pair.Trigger ? PhysicsWorld::EventKind::TriggerEnter : PhysicsWorld::EventKind::CollisionEnter,
        a,
        b,
        {},
        {},
        {},
        0};
    if (!pair.Trigger) {
        // The velocities are those before this sub-step's solve: the speed of the impact.
        b2WorldManifold wm;
        contact->GetWorldManifold(&wm);
        int n = std::min(contact->GetManifold()->pointCount, 2);
        b2Body* ba = fa->GetBody();
        b2Body* bb = fb->GetBody();
        // Without manifold points, the speed is taken midway between the two centres of mass.
        b2Vec2 at = n > 0 ? wm.points[0] : 0.5f * (ba->GetWorldCenter() + bb->GetWorldCenter());
        // Velocity of B relative to A at that point, so spin counts too.
        ev.RelativeVelocity = FromB2(bb->GetLinearVelocityFromWorldPoint(at) - ba->GetLinearVelocityFromWorldPoint(at));
        ev.Normal = FromB2(wm.normal);
        ev.PointCount = n;
        for (int i = 0; i < n; ++i) ev.Points[i] = FromB2(wm.points[i]);
    }
    _world._events.push_back(ev);
}

void PhysicsCallbacks::EndContact(b2Contact* contact) {
    uint64_t a = IdOf(contact->GetFixtureA()), b = IdOf(contact->GetFixtureB());
    if (a == 0 || b == 0 || a == b) return;
    auto it = _world._pairs.find(PhysicsWorld::KeyOf(a, b));
    if (it == _world._pairs.end()) return;
    if (--it->second.Touching > 0) return;
    // The entry stays with a count of 0, so the next BeginContact finds Held set and goes on
    // without a second enter.
    if (_world.IsHolding(a, b)) {
        it->second.Held = true;
        _world._anyHeld = true;
        return;
    }
    // Copied before the erase, which invalidates the iterator.
    bool trigger = it->second.Trigger;
    if (trigger) --_world._triggerPairs;
    _world._pairs.erase(it);
    _world._events.push_back(
        {trigger ? PhysicsWorld::EventKind::TriggerExit : PhysicsWorld::EventKind::CollisionExit, a, b, {}, {}, {}, 0});
}

bool PhysicsCallbacks::ShouldCollide(b2Fixture* a, b2Fixture* b) {
    // Box2D's own category, mask and group rules come first; the ignored pairs can only forbid
    // more.
    if (!b2ContactFilter::ShouldCollide(a, b)) return false;
    if (_world._ignored.empty()) return true;
    return !_world._ignored.count(PhysicsWorld::KeyOf(IdOf(a), IdOf(b)));
}

void PhysicsCallbacks::SayGoodbye(b2Joint* joint) {
    // The pointer is the one set in Joint::Create; a joint without it is passed over.
    if (auto* j = reinterpret_cast<Joint*>(joint->GetUserData().pointer)) j->BodyGone();
}

void PhysicsCallbacks::SayGoodbye(b2Fixture* fixture) {
    // Colliders remove their fixtures before a body goes; this only guards against a body destroyed from outside.
    if (Collider* c = _world.FindCollider(IdOf(fixture))) std::erase(c->_fixtures, fixture);
}

}  // namespace engine
