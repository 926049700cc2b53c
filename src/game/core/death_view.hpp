// A view that destroys its object when the object's controller dies.
#pragma once
#include "engine/scene/component.hpp"
#include "engine/scene/entity.hpp"
#include "game/core/i_death_controller.hpp"
#include "game/core/i_view.hpp"

namespace Core {

template <typename TController>
class AView : public engine::Component, public IView {
public:
    void Construct(TController& controller) { _controller = &controller; }
    TController* Controller() const { return _controller; }

private:
    TController* _controller = nullptr;
};

template <typename TController>
class ADeathView : public AView<TController> {
public:
    // Subscribes to the composition's death controller.
    void Construct(TController& controller, IDeathController& death) {
        AView<TController>::Construct(controller);
        _onDie = death.OnDie.Subscribe([this](DeathReason) { Die(); });
    }
    bool IsDead() const { return _isDead; }
    void OnDestroy() override { _onDie.Reset(); }

protected:
    // Subclasses play their effects first, then call this.
    virtual void Die() {
        this->Owner().Destroy();
        _isDead = true;
    }

private:
    engine::Subscription _onDie;
    bool _isDead = false;
};

}  // namespace Core
