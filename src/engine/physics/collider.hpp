// Base of every collider: its shapes in object space, the trigger flag, its layer (the object's), and the body it
// belongs to: the nearest RigidBody on its object or above, or else an implicit static body of its own.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/transform.hpp"

class b2Body;
class b2Fixture;

namespace engine {

class PhysicsWorld;
class RigidBody;
struct ShapeSink;

class Collider : public Component {
public:
    ~Collider() override;

    // Stable for the collider's life and never reused; pair ignoring and events are keyed by it.
    uint64_t ColliderId() const { return _id; }

    bool IsTrigger() const { return _trigger; }
    void SetTrigger(bool trigger);
    float Friction() const { return _friction; }
    void SetFriction(float friction);
    float Restitution() const { return _restitution; }
    void SetRestitution(float restitution);

    // The physics layer: the object's layer, or Default (0) when that is not a valid layer index.
    int Layer() const;
    RigidBody* AttachedBody() const { return _body; }
    PhysicsWorld* World() const { return _world; }
    // Whether the collider currently has shapes in the world.
    bool HasShapes() const { return !_fixtures.empty(); }
    int ShapeCount() const { return int(_fixtures.size()); }
    bool OverlapPoint(Vec2 world) const;

    // Box2D side, for the engine's own use.
    const std::vector<b2Fixture*>& Fixtures() const { return _fixtures; }

protected:
    Collider();
    // Rebuilds the shapes after a change of size, offset or points.
    void ShapeChanged();
    // Appends the collider's shapes, mapping object-space points through `objectToBody`.
    virtual void BuildShapes(const Affine2& objectToBody, ShapeSink& out) const = 0;

    void OnAwake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld;
    friend class RigidBody;
    friend class PhysicsCallbacks;

    RigidBody* ResolveBody() const;
    // Creates the fixtures (when active, enabled and in a world), replacing any it had.
    void Build();
    // Build, with the contacts of the old shapes carried over to the new ones instead of ending.
    void Rebuild();
    // Removes the fixtures and the implicit body.
    void Clear();
    // Before a step: follows transform changes (rebuild, re-attach, or move the implicit body).
    void Sync();
    void RecordTransform();
    void RefreshFilter();
    void WorldGone();

    uint64_t _id;
    bool _trigger = false;
    float _friction = 0.4f;
    float _restitution = 0;
    PhysicsWorld* _world = nullptr;
    RigidBody* _body = nullptr;
    b2Body* _ownBody = nullptr;      // implicit static body when there is no RigidBody above
    b2Body* _fixtureBody = nullptr;  // where _fixtures live
    std::vector<b2Fixture*> _fixtures;
    Affine2 _builtToBody;
    uint64_t _seenVersion = ~0ull;
    const Entity* _seenParent = nullptr;
    bool _dirty = false;
};

}  // namespace engine
