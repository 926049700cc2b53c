// The physics of one scene: a Box2D world advanced in fixed steps of sub-steps, the layer table and matrix,
// per-pair ignoring, contact events delivered after the step, and overlap queries.
//
// It lives as a component on a root object of its scene; PhysicsWorld::Of(scene) finds or makes it. Inside a
// running Application it steps on Application::OnFixedStep; tests call Step directly.
#pragma once
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/signal.hpp"
#include "engine/physics/physics_layers.hpp"
#include "engine/physics/physics_types.hpp"
#include "engine/scene/component.hpp"

class b2World;
class b2Body;
struct SDL_Renderer;

namespace engine {

class Collider;
class Joint;
class PhysicsCallbacks;
class RigidBody;
class Scene;

class PhysicsWorld : public Component {
public:
    explicit PhysicsWorld(PhysicsSettings settings = {});
    ~PhysicsWorld() override;

    // The world of `scene`, made on a root object named "PhysicsWorld" when the scene has none yet.
    static PhysicsWorld& Of(Scene& scene);
    static PhysicsWorld* Find(const Scene& scene);

    const PhysicsSettings& Settings() const { return _settings; }
    void SetGravity(Vec2 gravity);
    void SetSubSteps(int subSteps);
    void SetIterations(int velocity, int position);
    void SetAllowSleeping(bool allow);

    // Changes to the table or the matrix take effect from the next step.
    PhysicsLayers& Layers() { return _layers; }
    const PhysicsLayers& Layers() const { return _layers; }
    void SetLayers(PhysicsLayers layers);

    // Stops (or restores) contacts between two colliders, whatever their layers; survives shape rebuilds.
    void IgnoreCollision(const Collider& a, const Collider& b, bool ignore = true);
    bool IsIgnoringCollision(const Collider& a, const Collider& b) const;

    // One fixed step of `dt` seconds: bodies follow transform writes, the world advances in sub-steps, dynamic
    // bodies write their poses back, then the contact events gathered over the sub-steps are delivered.
    void Step(float dt);
    // 1 / the last sub-step's length: the inverse time joint reaction forces are read with.
    float SubStepInvDt() const { return _invSubDt; }
    bool IsStepping() const { return _stepping; }

    // Colliders (triggers included) whose layer is in `layerMask`, each once, at most `maxCount` of them.
    std::vector<Collider*> OverlapPoint(Vec2 point, uint32_t layerMask = kAllLayers, int maxCount = 16) const;
    std::vector<Collider*> OverlapBox(Vec2 center, Vec2 size, float angleDegrees, uint32_t layerMask = kAllLayers,
                                      int maxCount = 16) const;
    std::vector<Collider*> OverlapCircle(Vec2 center, float radius, uint32_t layerMask = kAllLayers,
                                         int maxCount = 16) const;

    // Shapes, joints and contact points as lines.
    void DrawDebug(SDL_Renderer* renderer, const std::function<Vec2(Vec2)>& worldToScreen) const;

    // A hash of every body's pose and velocities (bit for bit), for determinism checks.
    uint64_t StateHash() const;
    int BodyCount() const;
    Collider* FindCollider(uint64_t colliderId) const;

    // Box2D side, for the engine's own use.
    b2World* B2World() const { return _world.get(); }
    b2Body* GroundBody() const { return _ground; }

protected:
    void OnAwake() override;
    void OnDestroy() override;

private:
    friend class Collider;
    friend class RigidBody;
    friend class Joint;
    friend class PhysicsCallbacks;

    enum class EventKind { TriggerEnter, TriggerExit, CollisionEnter, CollisionExit };
    struct PendingEvent {
        EventKind Kind;
        uint64_t A, B;          // collider ids, in Box2D's order
        Vec2 RelativeVelocity;  // of B relative to A at the first point
        Vec2 Normal;            // from A toward B
        Vec2 Points[2];
        int PointCount = 0;
    };
    struct PairState {
        int Touching = 0;  // fixture contacts between the two colliders
        bool Trigger = false;
        uint64_t EnteredStep = 0;  // the step it began in (see _stepCount)
        // Its fixtures were rebuilt (resize, rescale, body change): the contact counts as going on until the next
        // step shows whether the new shapes still touch.
        bool Held = false;
    };
    using PairKey = std::pair<uint64_t, uint64_t>;
    static PairKey KeyOf(uint64_t a, uint64_t b) { return a < b ? PairKey{a, b} : PairKey{b, a}; }

    void Register(Collider& c);
    void Unregister(Collider& c);
    void Register(RigidBody& b);
    void Unregister(RigidBody& b);
    void Register(Joint& j);
    void Unregister(Joint& j);

    // While `f` runs, contacts the colliders lose are held rather than reported as exits.
    template <typename F>
    void Holding(std::initializer_list<uint64_t> ids, F&& f) {
        auto saved = _holding;
        _holding.insert(_holding.end(), ids.begin(), ids.end());
        f();
        _holding = std::move(saved);
    }
    void HoldingBody(const RigidBody& body, const std::function<void()>& f);
    bool IsHolding(uint64_t a, uint64_t b) const;
    void SettleHeldPairs();
    void SyncBeforeStep();
    void WriteBackAfterStep();
    void SortBodiesByDepth();
    void DispatchEvents();
    void Deliver(const PendingEvent& ev);
    void DeliverStay(const PairKey& key);
    bool Alive(const Collider* c) const;
    void Shutdown();

    PhysicsSettings _settings;
    PhysicsLayers _layers;
    uint64_t _appliedLayers = 0;
    std::unique_ptr<b2World> _world;
    std::unique_ptr<PhysicsCallbacks> _callbacks;
    b2Body* _ground = nullptr;
    Scene* _scene = nullptr;
    std::vector<RigidBody*> _bodies;
    std::vector<Collider*> _colliders;
    std::vector<Collider*> _syncing;  // the colliders being synced, kept to spare an allocation every step
    std::vector<Joint*> _joints;
    std::unordered_map<uint64_t, Collider*> _colliderById;
    std::set<PairKey> _ignored;
    std::map<PairKey, PairState> _pairs;
    // So that a step walks the pairs only when there is something to do: trigger pairs get a stay every step,
    // held pairs are settled after the step.
    int _triggerPairs = 0;
    bool _anyHeld = false;
    uint64_t _stepCount = 0;
    std::vector<PendingEvent> _events;
    std::vector<uint64_t> _holding;
    float _invSubDt = 0;
    bool _stepping = false;
    bool _dispatching = false;
    Subscription _fixedStep;
    Subscription _layerChanged;
};

}  // namespace engine
