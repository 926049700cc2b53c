// Base of the strength controllers: damage counts only after the grace time since the object was built.
#pragma once
#include "engine/core/clock.hpp"

namespace Core {

class AHurtableController {
public:
    // The grace is ConfigModel::Helthable::DontHurtTime of game time from now.
    explicit AHurtableController(const engine::Clock& clock = engine::Time());
    virtual ~AHurtableController() = default;

    // True once DontHurtTime has passed since construction, and from then on.
    bool CanHurt();

protected:
    float BornTime() const { return _bornTime; }

private:
    const engine::Clock& _clock;
    bool _canHurt = false;
    float _bornTime;
};

}  // namespace Core
