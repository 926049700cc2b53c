// A money pickup: a coin with its sum written under it; the crane touching it pays the sum once and the coin
// goes.
#pragma once
#include "engine/core/signal.hpp"
#include "engine/physics/physics_receiver.hpp"
#include "engine/scene/component.hpp"

namespace Player {
class PlayerModel;
}

namespace Platform {

class MoneyCollectController : public engine::Component, public engine::IPhysicsReceiver {
public:
    MoneyCollectController(Player::PlayerModel& player, float money);

    float Price() const { return _money; }
    bool IsCollected() const { return _collected; }

    engine::Signal<float> OnCollect;

    void OnAwake() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    Player::PlayerModel& _player;
    float _money;
    bool _collected = false;
};

}  // namespace Platform
