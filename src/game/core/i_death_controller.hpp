// The controller of an object that can be removed: it dies once and says so.
#pragma once
#include "engine/core/signal.hpp"
#include "game/core/death_reason.hpp"

namespace Core {

class IDeathController {
public:
    virtual ~IDeathController() = default;

    engine::Signal<DeathReason> OnDie;

    virtual void Die(DeathReason reason) = 0;
    virtual bool IsDead() const = 0;
};

}  // namespace Core
