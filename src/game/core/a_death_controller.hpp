// Base of every controller whose object can be removed: Die raises OnDie once, then the object is dead.
#pragma once
#include "game/core/a_controller.hpp"
#include "game/core/i_death_controller.hpp"

namespace Core {

class ADeathController : public AController, public IDeathController {
public:
    // Ignored once dead. Subscribers of OnDie still see IsDead false while they handle it; a Die called from
    // inside one of them is ignored too, so OnDie is raised exactly once.
    void Die(DeathReason reason) override;
    bool IsDead() const override { return _isDead; }

private:
    bool _isDead = false;
    bool _dying = false;
};

}  // namespace Core
