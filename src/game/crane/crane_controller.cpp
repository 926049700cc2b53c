/*
 * Assembles the crane under its root, gathers its colliders and keeps a trigger box over it.
 * Generate places the root and runs the generator, whose OnGenerated signal comes back here to
 * size the box before the children are announced. Changes to the crane's contents end in
 * OnChildrenUpdate or OnChildrenAdded, which tell listeners to look the colliders up again. The
 * view on the root runs the strength checks from one of two places, the application's signal or
 * its own late tick.
 */
#include "game/crane/crane_controller.hpp"

#include "engine/app/application.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/scene/entity.hpp"
#include "engine/scene/scene.hpp"
#include "game/config/tag_helper.hpp"
#include "game/crane/crane_generator_model.hpp"
#include "game/crane/crane_model.hpp"
#include "game/crane/crane_part.hpp"
#include "game/crane/crane_part_factory.hpp"
#include "game/rope/rope_view.hpp"
#include "game/stage/i_stage_start.hpp"

namespace Crane {

CraneController::CraneController(engine::Entity& root, CraneGeneratorModel& generator, CraneModel& model,
                                 const Stage::IStageStart* start, float wheelClearance)
    : _root(root), _generator(generator), _model(model), _start(start), _wheelClearance(wheelClearance) {
    // The pointer is read when the signal fires, so SetBounds may come after construction but must
    // precede Generate for the box to be sized.
    _generator.OnGenerated.SubscribeForever([this] {
        if (_bounds) _bounds->Generated();
    });
    _model.BindRopesReset([this] { ResetRopes(); });
}

// The switchboard may outlive the crane (a scene's container holds it).
CraneController::~CraneController() { _model.BindRopesReset(nullptr); }

void CraneController::Generate() {
    const engine::Vec2 at = _start ? _start->PlayerStart() : engine::Vec2{};
    // Must come before the generator runs, which reads this position and raises the root from it.
    _root.GetTransform().SetPosition({at.x, at.y, 0});
    _generator.Generate(_root, *this, _wheelClearance);
    _collidersValid = false;
    OnChildrenUpdate();
}

void CraneController::GoColliders(const std::function<void(engine::Collider&)>& f) {
    // Looked up on every call: a rope reset destroys colliders at the end of a frame, and a list kept from before
    // would still hold them. The callers (the grounds) ask only when something changes.
    _allColliders = _root.GetComponentsInChildren<engine::Collider>(true);
    // The stage's ropes and their hooks are objects of their own, but they are the crane's as much as its parts.
    for (Rope::RopeView* rope : _generator.Ropes()) {
        bool underRoot = false;
        for (const engine::Entity* e = rope->Owner().Parent(); e && !underRoot; e = e->Parent())
            underRoot = e == &_root;
        // These were found by the lookup above; adding them again would call f twice for the same
        // collider.
        if (underRoot) continue;
        for (engine::Collider* c : rope->Owner().GetComponentsInChildren<engine::Collider>(true))
            _allColliders.push_back(c);
    }
    _collidersValid = true;
    // f must not call GoColliders itself, since that refills the list being walked.
    for (engine::Collider* c : _allColliders) f(*c);
}

void CraneController::AddChild(engine::Entity& child, bool add) {
    child.SetParent(add ? &_root : nullptr, true);
    _collidersValid = false;
    OnChildrenAdded(child, add);
}

void CraneController::ResetRopes() {
    // Cargo is let go while the old ropes still exist; the new ones are then laid with the parts'
    // displacement since assembly.
    _model.DropCargo();
    _generator.ClearRopes();
    _generator.GenerateRopes(true);
    _collidersValid = false;
    OnChildrenUpdate();
}

void CraneController::CheckStrength() {
    for (CranePartController* p : _generator.Parts())
        if (p->Strength()) p->Strength()->Check();
}

void CraneBoundsView::OnAwake() {
    auto& world = engine::PhysicsWorld::Of(Owner().GetScene());
    int layer = world.Layers().IndexOf(Config::TagHelper::Crane);
    if (layer < 0) layer = world.Layers().Add(Config::TagHelper::Crane);
    Owner().SetLayer(layer);
    Owner().AddComponent<engine::RigidBody>(engine::BodyType::Kinematic);
    _box = &Owner().AddComponent<engine::BoxCollider>(engine::Vec2{1, 1});
    _box->SetTrigger(true);
}

void CraneBoundsView::Generated() {
    const auto& b = _controller.Generator().Bounds();
    // An empty design still gets a box: a size of 0 by 0 becomes 1 by 1.
    if (_box) _box->SetSize({float(std::max(1, b.Size.x)), float(std::max(1, b.Size.y))});
    // Places the box at once instead of at the next late tick.
    LateTick(0);
}

void CraneBoundsView::LateTick(float) {
    engine::Transform* follow = _controller.Generator().FollowTo();
    if (!follow) return;
    const engine::Vec3 p = follow->Position() + _controller.Generator().FollowToOffset();
    Owner().GetTransform().SetPosition(p);
}

CraneView::CraneView(Composition composition, engine::Application* app) : _c(std::move(composition)) {
    if (app) {
        // Keeps LateTick from running the same checks a second time in the frame.
        _hooked = true;
        _afterLateTick = app->OnAfterLateTick.Subscribe([this] { _c.Controller->CheckStrength(); });
    }
}

void CraneView::LateTick(float) {
    if (!_hooked) _c.Controller->CheckStrength();
}

// The subscribed callback uses this view, so it must be dropped before the view goes.
void CraneView::OnDestroy() { _afterLateTick.Reset(); }

}  // namespace Crane
