// Internal: Box2D's listener and filter for one world. Nothing here calls game code; contacts become queued
// events, because Box2D forbids changing the world inside its callbacks.
#pragma once
#include <box2d/box2d.h>

namespace engine {

class PhysicsWorld;

class PhysicsCallbacks : public b2ContactListener, public b2ContactFilter, public b2DestructionListener {
public:
    explicit PhysicsCallbacks(PhysicsWorld& world) : _world(world) {}

    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
    void SayGoodbye(b2Joint* joint) override;
    void SayGoodbye(b2Fixture* fixture) override;

private:
    PhysicsWorld& _world;
};

}  // namespace engine
