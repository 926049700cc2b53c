/*
 * Runs one hook's hold on a piece of cargo from the first touch to the release. OnTriggerEnter
 * filters what touches the hook; PickUpCargo marks the cargo, joins it to the crane, builds the
 * slings and reports to the engine model; DropCargo undoes this. When the engine model drops, its
 * OnDropCargo signal comes back to DropCargo here, so the hooks subscribed to it let go together.
 * A non-null _cargo means the hook is busy, and it is cleared first on release so that repeated
 * calls end at once.
 */
#include "game/hook/hook_pick_up_controller.hpp"

#include <cmath>

#include "engine/core/log.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/polygon_collider.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/scene/entity.hpp"
#include "game/cargo/cargo_object.hpp"
#include "game/config/config_model.hpp"
#include "game/config/tag_helper.hpp"
#include "game/hook/hook_lift_model.hpp"
#include "game/hook/hook_view.hpp"
#include "game/hook/i_cargo_crane.hpp"
#include "game/rope/rope_controller.hpp"
#include "game/rope/ropes_factory.hpp"

namespace Hook {

using Config::ConfigModel;

// Turns the unit vector of A→B a quarter turn left and steps `dist` along it from the middle. For
// a = (-1, 1), b = (1, 1) and dist = 2 the normal is (0, 1) and the apex (0, 3). Points that
// practically coincide give a zero normal instead of a division by zero, and the apex stays at
// their middle.
engine::Vec2 SlingApex(engine::Vec2 a, engine::Vec2 b, float dist) {
    const engine::Vec2 d = b - a;
    const float len = std::sqrt(d.x * d.x + d.y * d.y);
    const engine::Vec2 u = len <= 0.00001f ? engine::Vec2{} : d * (1 / len);
    const engine::Vec2 n{-u.y, u.x};
    return a + d * 0.5f + n * dist;
}

bool FindSlingPoints(const Cargo::CargoObject& cargo, SlingPoints& out) {
    engine::Collider* collider = cargo.SlingCollider();
    if (auto* box = dynamic_cast<engine::BoxCollider*>(collider)) {
        const engine::Vec2 h = box->Size() * 0.5f, o = box->Offset();
        // Corners in the cargo's own frame: size (2, 1) with offset (0, 0.5) gives (-1, 1) and (1,
        // 1).
        out.A = o + engine::Vec2{-h.x, h.y};
        out.B = o + engine::Vec2{h.x, h.y};
    } else if (dynamic_cast<engine::PolygonCollider*>(collider)) {
        // The two topmost points as the piece lies, so the slings meet above it whichever way it rolled.
        engine::Vec2 left, right;
        cargo.LiftingPoints(left, right);
        // The points are brought into the cargo's frame, because the slings anchor to its body and
        // must keep their places as it turns.
        const engine::Transform& t = cargo.Owner().GetTransform();
        out.A = t.InverseTransformPoint(left);
        out.B = t.InverseTransformPoint(right);
    } else {
        engine::Log::Warning("Cargo {0} has neither a box nor a polygon collider: it cannot be slung",
                             Cargo::ToString(cargo.Controller().Type()));
        return false;
    }
    out.Apex = SlingApex(out.A, out.B, ConfigModel::Rope::PickUpDistToCargoMultiplier);
    return true;
}

HookPickUpController::HookPickUpController(HookView& view, Services services) : _view(view), _s(services) {}

void HookPickUpController::OnAwake() {
    // Null when the rope has no engine or one of another kind; the hook then works alone and
    // subscribes to no drop signal.
    _lift = dynamic_cast<HookLiftModel*>(_view.Settings().CraneLiftModel);
    if (!_lift) return;
    _liftAlive = _lift->Alive();
    _onDrop = _lift->OnDropCargo.Subscribe([this] { DropCargo(); });
}

// _lift is a plain pointer that the model does not clear when it goes, so it is used only while
// the model's token lives. A hook that never had a model holds an empty token, which also counts
// as expired.
HookLiftModel* HookPickUpController::Lift() const { return _liftAlive.expired() ? nullptr : _lift; }

void HookPickUpController::OnTriggerEnter(engine::Collider& other) {
    // Another object's trigger (a final cargo's approach area, say) is not the cargo itself.
    if (_cargo || other.IsTrigger()) return;
    engine::Entity& e = other.Owner();
    if (e.IsDestroying()) return;
    const engine::PhysicsLayers& layers = engine::PhysicsWorld::Of(e.GetScene()).Layers();
    const int layer = e.Layer();
    if (layer != layers.IndexOf(Config::TagHelper::Cargo) && layer != layers.IndexOf(Config::TagHelper::CargoGround))
        return;
    Cargo::CargoObject* cargo = Cargo::CargoObject::Of(e);
    // Cargo already held is refused, so a second hook touching the same piece does not sling it
    // again.
    if (!cargo || cargo->Controller().IsDead() || cargo->Controller().IsPickedUp()) return;
    PickUpCargo(*cargo);
}

void HookPickUpController::PickUpCargo(Cargo::CargoObject& cargo) {
    _cargo = &cargo;
    cargo.Controller().PickUp(nullptr);
    if (_s.Crane) _s.Crane->AddChild(cargo.Owner(), true);
    SlingPoints points;
    if (FindSlingPoints(cargo, points)) GeneratePickUp(cargo, points);
    _onCargoDie = cargo.Controller().OnDie.Subscribe([this](Core::DeathReason) {
        // The whole engine lets go, as for the player's drop; a hook on no engine lets go by itself.
        if (HookLiftModel* lift = Lift()) lift->DropCargo();
        // With an engine, the drop above has already come back through OnDropCargo, and this call
        // finds _cargo null and does nothing.
        DropCargo();
    });
    // Reported last, so listeners to the engine's pick-up signal find the cargo on the crane and
    // its sling step done.
    if (HookLiftModel* lift = Lift()) lift->PickUpCargo(cargo);
}

void HookPickUpController::GeneratePickUp(Cargo::CargoObject& cargo, const SlingPoints& points) {
    const engine::Transform& t = cargo.Owner().GetTransform();
    const engine::Vec2 apex = t.TransformPoint(points.Apex);
    for (engine::Vec2 point : {points.A, points.B})
        if (Rope::RopeController* sling = GeneratePickUpRope(cargo, apex, point)) {
            _pickUppers.push_back(sling);
            // A sling that dies while the cargo is held leaves the list, so DropCargo does not
            // call Die on it later.
            _onSlingDie.push_back(
                sling->OnDie.Subscribe([this, sling](Core::DeathReason) { std::erase(_pickUppers, sling); }));
        }
}

Rope::RopeController* HookPickUpController::GeneratePickUpRope(Cargo::CargoObject& cargo, engine::Vec2 apex,
                                                               engine::Vec2 point) {
    engine::RigidBody* body = cargo.Body();
    if (!body) return nullptr;
    // The same spot is needed twice: `point` in the body's frame as the anchor, `at` in world
    // space for the path.
    const engine::Vec2 at = cargo.Owner().GetTransform().TransformPoint(point);
    Rope::RopeSettings s;
    s.RopeType = _view.Settings().RopeType;
    s.AttachTo = &_view.Body();
    s.AttachToAnchor = _view.HookEnd();
    s.FinalAttachTo = body;
    s.FinalAttachToAnchor = point;
    s.SceneType = App::SceneType::Construction;
    // The sling counts as a stage rope, so a hook on its end would be given a catching controller
    // of its own.
    s.CreateHook = false;
    s.Path = {{apex.x, apex.y, 0}, {at.x, at.y, 0}};
    s.SegmentLen = ConfigModel::Rope::PickUpSegmentLen;
    s.IsMinified = true;
    return _s.Ropes.Create(s);
}

void HookPickUpController::DropCargo() {
    if (!_cargo) return;
    Cargo::CargoObject& cargo = *_cargo;
    _cargo = nullptr;
    _onCargoDie.Reset();
    // The death subscriptions go and the list is moved out before any sling dies; otherwise each
    // Die would erase from the vector being walked.
    _onSlingDie.clear();
    std::vector<Rope::RopeController*> slings = std::move(_pickUppers);
    _pickUppers.clear();
    for (Rope::RopeController* sling : slings) sling->Die(Core::DeathReason::Silent);
    // A piece being destroyed with its scene is left where it is.
    if (cargo.Owner().IsDestroying()) return;
    if (_s.Crane) _s.Crane->AddChild(cargo.Owner(), false);
    cargo.Controller().Drop();
}

void HookPickUpController::OnDestroy() {
    // The rope is going (a reset, a break): whatever the engine holds is let go with it.
    if (_cargo)
        if (HookLiftModel* lift = Lift()) lift->DropCargo();
    DropCargo();
    _onDrop.Reset();
}

}  // namespace Hook
