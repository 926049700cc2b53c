// The crane as a whole: its controller (assembly, colliders, children joining and leaving, rope reset), the
// invisible box that stands for it, and the view on its root that owns its composition and runs the parts'
// strength checks after every frame's other updates.
#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/signal.hpp"
#include "engine/physics/physics_types.hpp"
#include "engine/scene/component.hpp"
#include "game/core/a_controller.hpp"

namespace engine {
class Application;
class BoxCollider;
class Collider;
class Entity;
}  // namespace engine
namespace Stage {
class IStageStart;
}

namespace Crane {

class CraneBoundsView;
class CraneGeneratorModel;
class CraneModel;
class CranePartFactory;

class CraneController : public Core::AController {
public:
    CraneController(engine::Entity& root, CraneGeneratorModel& generator, CraneModel& model,
                    const Stage::IStageStart* start, float wheelClearance);
    ~CraneController() override;

    // Places the root at the player start, assembles the crane, and announces the new children.
    void Generate();
    // Every collider of the crane: its parts, what it carries, its ropes and their hooks.
    void GoColliders(const std::function<void(engine::Collider&)>& f);
    // Takes `child` under the crane's root (add) or back to the scene's root, keeping its world pose.
    void AddChild(engine::Entity& child, bool add);
    // Rebuilds every rope where the parts are now.
    void ResetRopes();
    // Something joined or left the crane (a rope broke, cargo came or went): the colliders are looked up anew.
    void UpdateChildren() {
        _collidersValid = false;
        OnChildrenUpdate();
    }
    // Every living part's strength check (once a frame, after all other updates).
    void CheckStrength();

    engine::Entity& Root() const { return _root; }
    CraneGeneratorModel& Generator() const { return _generator; }
    CraneModel& Model() const { return _model; }
    void SetBounds(CraneBoundsView* bounds) { _bounds = bounds; }
    CraneBoundsView* Bounds() const { return _bounds; }

    engine::Signal<> OnChildrenUpdate;
    engine::Signal<engine::Entity&, bool> OnChildrenAdded;

private:
    engine::Entity& _root;
    CraneGeneratorModel& _generator;
    CraneModel& _model;
    const Stage::IStageStart* _start;
    float _wheelClearance;
    CraneBoundsView* _bounds = nullptr;
    std::vector<engine::Collider*> _allColliders;
    bool _collidersValid = false;
};

// The crane taken as one object: a trigger box of the design's size riding with the base, on layer "Crane".
class CraneBoundsView : public engine::Component {
public:
    explicit CraneBoundsView(CraneController& controller) : _controller(controller) {}
    CraneController& Controller() const { return _controller; }
    engine::BoxCollider* Box() const { return _box; }
    // Sizes the box once the crane is built.
    void Generated();

protected:
    void OnAwake() override;
    void LateTick(float) override;

private:
    CraneController& _controller;
    engine::BoxCollider* _box = nullptr;
};

// On the crane's root: owns the crane's composition for as long as the crane lives.
class CraneView : public engine::Component {
public:
    struct Composition {
        std::shared_ptr<CranePartFactory> Parts;
        std::shared_ptr<CraneModel> Model;
        std::shared_ptr<CraneGeneratorModel> Generator;
        std::shared_ptr<CraneController> Controller;
    };
    // With an application the strength checks run after its late tick; without one, in this view's late tick.
    CraneView(Composition composition, engine::Application* app);
    CraneController& Controller() const { return *_c.Controller; }
    CraneGeneratorModel& Generator() const { return *_c.Generator; }
    CraneModel& Model() const { return *_c.Model; }
    CranePartFactory& Parts() const { return *_c.Parts; }

protected:
    void LateTick(float) override;
    void OnDestroy() override;

private:
    Composition _c;
    bool _hooked = false;
    engine::Subscription _afterLateTick;
};

}  // namespace Crane
