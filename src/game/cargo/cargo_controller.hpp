// What happens to a piece of cargo: its price follows its health, a costly knock shows the loss over it, a hook
// picks it up and drops it, a platform takes it. Its death (OnDie) is what a hook holding it listens to.
#pragma once
#include "engine/core/signal.hpp"
#include "game/cargo/cargo_model.hpp"
#include "game/core/a_death_controller.hpp"

namespace engine {
class Entity;
}

namespace Cargo {

class CargoController : public Core::ADeathController {
public:
    // The smallest loss a knock shows as a flying label.
    static constexpr float kMinShownLoss = 0.1f;
    // The smallest knock the log tells of, as a share of full health.
    static constexpr float kMinLoggedKnock = 0.002f;

    struct Options {
        // In a stage a costly knock shows its loss over the cargo.
        bool ShowPriceLoss = true;
    };

    CargoController(CargoModel& model, engine::Entity& root, Options options);
    // Subscribes to the cargo's health.
    void Initialize();

    CargoModel& Model() const { return _model; }
    engine::Entity& Root() const { return _root; }
    float Price() const { return _model.Price(); }
    bool IsPickedUp() const { return _model.IsPickedUp(); }
    CargoType Type() const { return _model.Type(); }
    bool IsFinalStageCargo() const { return _model.IsFinalStageCargo(); }
    void SetSize(float size) { _model.SetSize(size); }

    // Pick-up, drop, a noticeable knock and breaking each write an info line with the piece's place and health.
    // The cargo becomes a child of `crane` keeping its world pose (when given; the crane may also adopt it on
    // OnPickUp), remembering the parent it had. Ignored when dead or already picked up.
    void PickUp(engine::Entity* crane);
    // Back under its hill, or else the parent it had before, keeping its world pose. Ignored unless picked up.
    void Drop();
    // The hill area it lies in; entering one while lying re-parents it there at once.
    void InHill(engine::Entity& hill);
    void OutHill(engine::Entity& hill);
    engine::Entity* Hill() const { return _hill; }
    // Delivery: raises OnHandled, then the cargo dies silently (no fragments).
    void HandleToPlatform(engine::Entity& platform);

    // Raised with every loss label shown (the loss), for the stage's prompts and for tests.
    engine::Signal<float> OnPriceLossShown;

private:
    void OnHit(float damage);
    // One info line: "Cargo Box1 dropped at (x, y), health h/max, price p".
    void LogEvent(const char* what) const;

    CargoModel& _model;
    engine::Entity& _root;
    Options _options;
    engine::Entity* _initParent = nullptr;
    engine::Entity* _hill = nullptr;
    float _hpBefore = 0, _hpNow = 0;
    engine::Subscription _onHp, _onHit, _onParentGone;
};

}  // namespace Cargo
