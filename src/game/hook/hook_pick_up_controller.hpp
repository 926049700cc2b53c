// A stage hook's catching: cargo touching the hook's trigger is slung with two short ropes from the hook to
// two lifting points on it, joins the crane and is reported to the hook's engine; when the engine lets go
// (the player's drop, a rope reset or break, the cargo's death) the slings go and the cargo is given back.
// Only hooks of whole stage ropes have one.
#pragma once
#include <memory>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/signal.hpp"
#include "engine/physics/physics_receiver.hpp"
#include "engine/scene/component.hpp"

namespace Cargo {
class CargoObject;
}
namespace Rope {
class RopeController;
class RopesFactory;
}  // namespace Rope

namespace Hook {

class HookLiftModel;
class HookView;
class ICargoCrane;

// The two lifting points of a piece of cargo in its own frame, and the apex the slings meet at above them.
struct SlingPoints {
    engine::Vec2 A, B, Apex;
};
// Box: its two top corners. Polygon: its two topmost points as it lies now. Neither: none (and a log line).
bool FindSlingPoints(const Cargo::CargoObject& cargo, SlingPoints& out);
// The apex: beyond the middle of A→B by `dist` along its left normal (upwards when A is left of B).
engine::Vec2 SlingApex(engine::Vec2 a, engine::Vec2 b, float dist);

class HookPickUpController : public engine::Component, public engine::IPhysicsReceiver {
public:
    struct Services {
        Rope::RopesFactory& Ropes;
        // The crane the slung cargo joins; may be null (a rope on no crane).
        ICargoCrane* Crane = nullptr;
    };
    HookPickUpController(HookView& view, Services services);

    bool HaveCargo() const { return _cargo != nullptr; }
    Cargo::CargoObject* Cargo() const { return _cargo; }
    const std::vector<Rope::RopeController*>& PickUppers() const { return _pickUppers; }

    void OnTriggerEnter(engine::Collider& other) override;
    // Gives the held cargo back; nothing happens when the hook holds none.
    void DropCargo();

protected:
    void OnAwake() override;
    void OnDestroy() override;

private:
    void PickUpCargo(Cargo::CargoObject& cargo);
    void GeneratePickUp(Cargo::CargoObject& cargo, const SlingPoints& points);
    Rope::RopeController* GeneratePickUpRope(Cargo::CargoObject& cargo, engine::Vec2 apex, engine::Vec2 point);
    HookLiftModel* Lift() const;

    HookView& _view;
    Services _s;
    HookLiftModel* _lift = nullptr;
    std::weak_ptr<int> _liftAlive;
    Cargo::CargoObject* _cargo = nullptr;
    std::vector<Rope::RopeController*> _pickUppers;
    std::vector<engine::Subscription> _onSlingDie;
    engine::Subscription _onDrop, _onCargoDie;
};

}  // namespace Hook
