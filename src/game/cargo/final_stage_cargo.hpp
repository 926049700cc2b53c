// The stage's final cargo: an approach area around it; when the crane first comes near, a pointer shows the
// piece (or, once it is carried, the nearest delivery platform), and delivering it finishes the stage.
#pragma once
#include <functional>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/signal.hpp"
#include "engine/physics/physics_receiver.hpp"
#include "engine/scene/component.hpp"

namespace engine {
class BoxCollider;
class Entity;
}  // namespace engine

namespace Ui {
class PointerView;
}

namespace Cargo {

class CargoObject;
class CargoObserver;

class FinalStageCargoController : public engine::Component, public engine::IPhysicsReceiver {
public:
    static constexpr engine::Vec2 kDefaultTriggerSize{10, 5};

    // Puts the approach area on a child of the piece.
    static FinalStageCargoController& Attach(CargoObject& cargo, CargoObserver& observer);

    FinalStageCargoController(CargoObject& cargo, CargoObserver& observer);

    // Where the delivery platforms are; set by the stage. With none the way cannot be shown (logged).
    void SetPlatforms(std::function<std::vector<engine::Entity*>()> platforms) { _platforms = std::move(platforms); }

    bool IsTriggered() const { return _triggered; }
    Ui::PointerView* Pointer() const { return _pointer; }
    engine::Entity* PointerTarget() const;
    engine::BoxCollider* TriggerCollider() const { return _triggerCollider; }

    // The final cargo was delivered: the stage is finished.
    engine::Signal<> OnFinishStage;

    void OnAwake() override;
    void OnDestroy() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    void ShowWayToPlatform();
    void PointAt(engine::Entity* target);

    CargoObject& _cargo;
    CargoObserver& _observer;
    std::function<std::vector<engine::Entity*>()> _platforms;
    bool _triggered = false;
    bool _isPickedUp = false;
    engine::Entity* _crane = nullptr;
    Ui::PointerView* _pointer = nullptr;
    engine::BoxCollider* _triggerCollider = nullptr;
    engine::Subscription _onPickUp, _onHandled, _onDestroying;
};

}  // namespace Cargo
