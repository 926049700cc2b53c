/*
 * Puts a trigger box on a child of the cargo and turns three events into guidance and the end of
 * the stage: the crane entering the box, the cargo being picked up and the cargo being handled.
 * The flags _triggered and _isPickedUp let the first two come in either order: the pointer shows a
 * platform once both have happened, and the cargo itself if the crane comes first. The platform
 * list is asked for only when the way is shown, so it can be set after Attach.
 */
#include "game/cargo/final_stage_cargo.hpp"

#include <limits>

#include "engine/core/log.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/scene/entity.hpp"
#include "engine/scene/scene.hpp"
#include "game/cargo/cargo_factory.hpp"
#include "game/cargo/cargo_object.hpp"
#include "game/config/tag_helper.hpp"
#include "game/ui/pointer_view.hpp"

namespace Cargo {

FinalStageCargoController& FinalStageCargoController::Attach(CargoObject& cargo, CargoObserver& observer) {
    engine::Entity& e = cargo.Owner().CreateChild("FinalStageTrigger");
    e.SetLayer(cargo.Owner().Layer());
    return e.AddComponent<FinalStageCargoController>(cargo, observer);
}

FinalStageCargoController::FinalStageCargoController(CargoObject& cargo, CargoObserver& observer)
    : _cargo(cargo), _observer(observer) {}

void FinalStageCargoController::OnAwake() {
    engine::Vec2 size = _cargo.Origin().FinalStageTriggerSize;
    // An unset size of {0, 0} becomes the default of 10 by 5.
    if (size.x <= 0 && size.y <= 0) size = kDefaultTriggerSize;
    _triggerCollider = &Owner().AddComponent<engine::BoxCollider>(size);
    _triggerCollider->SetTrigger(true);
    CargoModel& model = _cargo.Model();
    _onPickUp = model.OnPickUp.Subscribe([this] {
        if (_triggered) ShowWayToPlatform();
        _isPickedUp = true;
    });
    _onHandled = model.OnHandled.Subscribe([this](engine::Entity&) { OnFinishStage(); });
    _onDestroying = Owner().GetScene().OnEntityDestroying.Subscribe([this](engine::Entity& e) {
        // Destroying an ancestor takes the crane's entity with it, so parents are checked too.
        // With _crane null, distances are measured from the cargo instead.
        if (_crane && (&e == _crane || _crane->IsChildOf(e))) _crane = nullptr;
        if (_pointer && &e == &_pointer->Owner()) _pointer = nullptr;
    });
}

void FinalStageCargoController::OnDestroy() {
    _onPickUp.Reset();
    _onHandled.Reset();
    _onDestroying.Reset();
    // The subscriptions are dropped first, so none of the handlers above runs while the pointer
    // dies.
    if (_pointer) _pointer->Die();
    _pointer = nullptr;
}

void FinalStageCargoController::OnTriggerEnter(engine::Collider& other) {
    if (_triggered) return;
    auto* world = engine::PhysicsWorld::Find(Owner().GetScene());
    // Colliders on other layers leave _triggered false, so the crane can still set it off later.
    if (!world || world->Layers().NameOf(other.Layer()) != Config::TagHelper::Crane) return;
    _triggered = true;
    _crane = &other.Owner();
    if (_isPickedUp) {
        ShowWayToPlatform();
        return;
    }
    PointAt(&_cargo.Owner());
    _observer.FinalStageTrigger(_cargo.Controller());
}

engine::Entity* FinalStageCargoController::PointerTarget() const { return _pointer ? _pointer->PointTo() : nullptr; }

void FinalStageCargoController::PointAt(engine::Entity* target) {
    if (!_pointer) {
        Ui::PointerView::Factory factory(Owner().GetScene());
        _pointer = &factory.Create({target});
    } else {
        _pointer->SetPointTo(target);
    }
}

void FinalStageCargoController::ShowWayToPlatform() {
    std::vector<engine::Entity*> platforms = _platforms ? _platforms() : std::vector<engine::Entity*>{};
    const engine::Vec2 from =
        _crane ? _crane->GetTransform().Position().xy() : _cargo.Owner().GetTransform().Position().xy();
    engine::Entity* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (engine::Entity* p : platforms) {
        if (!p) continue;
        // Squared lengths keep the order without a root: platforms 3 and 4 units away compare as 9
        // and 16.
        const float d = (p->GetTransform().Position().xy() - from).SqrMagnitude();
        if (d < best) {
            best = d;
            nearest = p;
        }
    }
    if (!nearest) engine::Log::Info("There are no objects with type {0} on stage !!!", "PlatformController");
    // With no platform found the target becomes null, so the pointer no longer shows the cargo.
    PointAt(nearest);
}

}  // namespace Cargo
