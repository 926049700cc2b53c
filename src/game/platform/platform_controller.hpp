// A delivery platform: cargo set down in its zone is paid for (the player record takes the piece's price in one
// store transaction), counted towards the platform's fill, and removed. Carried cargo hanging over the zone is
// reported so the platform can light up. The zone is the trigger box on the platform's own object.
#pragma once
#include <memory>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/signal.hpp"
#include "engine/physics/physics_receiver.hpp"
#include "engine/scene/component.hpp"
#include "game/stage/stage_type.hpp"

namespace Cargo {
class CargoController;
class CargoObject;
}  // namespace Cargo

namespace Player {
class PlayerModel;
}

namespace Platform {

class PlatformController : public engine::Component, public engine::IPhysicsReceiver {
public:
    // A piece lying in the zone slower than this (units per second, degrees per second) is set down.
    static constexpr float kRestSpeed = 0.25f;
    static constexpr float kRestSpin = 15.f;

    struct Settings {
        // Money of deliveries that fills the platform; 0: it has no fill.
        float FillMoneyThreshold = 0;
        bool FillToFinishStage = false;
    };

    PlatformController(Player::PlayerModel& player, Stage::StageType stage, Settings settings);

    const Settings& GetSettings() const { return _settings; }
    bool HasFill() const { return _settings.FillMoneyThreshold > 0; }
    float FillMoney() const { return _fillMoney; }
    // Fill money over the threshold, at most 1; always 0 without a fill.
    float FillPerc() const { return _fillPerc; }
    bool IsFull() const { return _isFull; }
    bool HaveCargoInZone() const { return _carriedInZone > 0; }
    int Delivered() const { return _delivered; }

    // In this order for each delivery: paid, fill counted (OnFilled the first time it is full), OnHandleCargo,
    // then the piece dies silently.
    engine::Signal<Cargo::CargoController&> OnHandleCargo;
    engine::Signal<Cargo::CargoController&> OnCargoInZone;
    engine::Signal<Cargo::CargoController&> OnCargoOutZone;
    // Once, when the fill first reaches the threshold.
    engine::Signal<PlatformController&> OnFilled;

    void FixedTick(float dt) override;
    void OnDestroy() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    struct Entry {
        Cargo::CargoObject* Cargo = nullptr;
        int Colliders = 0;  // overlapping colliders of the piece
        bool Carried = false;
        bool Gone = false;  // died or delivered; dropped from the list at the next step
        engine::Subscription OnPickUp, OnDrop, OnDie;
    };

    Entry* Find(Cargo::CargoObject* cargo);
    void SetCarried(Entry& e, bool carried);
    void Forget(Entry& e);
    void Deliver(Entry& e);

    Player::PlayerModel& _player;
    Stage::StageType _stage;
    Settings _settings;
    float _fillMoney = 0;
    float _fillPerc = 0;
    bool _isFull = false;
    int _carriedInZone = 0;
    int _delivered = 0;
    std::vector<std::unique_ptr<Entry>> _zone;
};

}  // namespace Platform
