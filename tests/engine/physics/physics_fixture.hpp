// A scene with a physics world and small builders for bodies, plus a receiver that writes down what it hears.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/physics/box_collider.hpp"
#include "engine/physics/circle_collider.hpp"
#include "engine/physics/physics_receiver.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/scene/entity.hpp"
#include "engine/scene/scene.hpp"

namespace physics_test {

using namespace engine;

// Writes "<own object> <event> <other object>" lines; checks that nothing arrives while the world is stepping.
class EventLog : public Component, public IPhysicsReceiver {
public:
    // The log keeps a reference to the caller's list, so that list must be alive whenever an event
    // arrives. Several logs can share one list, which then also shows the order of events between
    // objects.
    EventLog(std::vector<std::string>& lines, bool withStay = false) : _lines(lines), _withStay(withStay) {}
    void OnTriggerEnter(Collider& other) override { Add("trigger-enter", other); }
    // Stays repeat while the overlap lasts, so they are written only on request and the other
    // tests can compare short, exact lists.
    void OnTriggerStay(Collider& other) override {
        if (_withStay) Add("trigger-stay", other);
    }
    void OnTriggerExit(Collider& other) override { Add("trigger-exit", other); }
    void OnCollisionEnter(const Collision& c) override {
        // Stored before Add, so a Then handler already finds the new collision here. A later enter
        // overwrites it.
        LastEnter = c;
        Add("collision-enter", *c.Other);
    }
    void OnCollisionExit(const Collision& c) override { Add("collision-exit", *c.Other); }
    // Optional hook, run after the line is written; tests use it to destroy or change objects in
    // the middle of a dispatch.
    std::function<void(const std::string& event, Collider& other)> Then;
    Collision LastEnter;

private:
    void Add(const std::string& what, Collider& other) {
        PhysicsWorld* w = PhysicsWorld::Find(Owner().GetScene());
        EXPECT_TRUE(w && !w->IsStepping()) << "event delivered inside the step";
        // Names are copied as text, so the log can still be read after the objects are gone.
        _lines.push_back(Owner().Name() + " " + what + " " + other.Owner().Name());
        if (Then) Then(what, other);
    }
    std::vector<std::string>& _lines;
    bool _withStay;
};

class PhysicsFixture : public ::testing::Test {
protected:
    Scene scene{"physics-test"};
    // Members are built in declaration order, so the scene must stay above this reference.
    PhysicsWorld& world = PhysicsWorld::Of(scene);

    // Has a collider but no RigidBody, and so stays put. The size is the full extent: height 1
    // centred at y = -0.5 puts the top at y = 0.
    Entity& Ground(const std::string& name, Vec2 center, Vec2 size) {
        Entity& e = scene.CreateEntity(name);
        e.GetTransform().SetPosition({center.x, center.y, 0});
        e.AddComponent<BoxCollider>(size);
        return e;
    }
    Entity& Box(const std::string& name, Vec2 center, Vec2 size, float mass = 1, BodyType type = BodyType::Dynamic) {
        Entity& e = scene.CreateEntity(name);
        e.GetTransform().SetPosition({center.x, center.y, 0});
        e.AddComponent<RigidBody>(type).SetMass(mass);
        e.AddComponent<BoxCollider>(size);
        return e;
    }
    Entity& Ball(const std::string& name, Vec2 center, float radius, float mass = 1) {
        Entity& e = scene.CreateEntity(name);
        e.GetTransform().SetPosition({center.x, center.y, 0});
        e.AddComponent<RigidBody>().SetMass(mass);
        e.AddComponent<CircleCollider>(radius);
        return e;
    }
    // Steps the world directly at 0.02 s, so 50 steps are one second. Objects marked for
    // destruction stay until EndFrame is called.
    void Steps(int n) {
        for (int i = 0; i < n; ++i) world.Step(0.02f);
    }
    // The end of a frame: deferred destruction happens here.
    void EndFrame() { scene.FlushDestroyQueue(); }
};

}  // namespace physics_test
