// The health of an object that knocks wear down. At zero it makes the object's death controller die with reason
// Natural, once. An object designed with no health (0) ignores hits and heals and never dies of them.
#pragma once
#include "engine/core/signal.hpp"
#include "game/core/i_death_controller.hpp"

namespace Health {

class HelthableModel {
public:
    // `maxHp` below 0 counts as no health.
    HelthableModel(float maxHp, Core::IDeathController& death);

    float Hp() const { return _hp; }
    float MaxHp() const { return _maxHp; }
    bool IsHelthable() const { return _isHelthable; }
    // 1 for an object without health.
    float HpPerc() const { return _isHelthable ? _hp / _maxHp : 1.f; }

    // Ignored without events when the object has no health or is dead. OnHit carries the whole damage, even the
    // part beyond the health that was left.
    void Hit(float damage);
    void Heal(float heal);

    engine::Signal<float> OnHpChanged;
    engine::Signal<float> OnHit;
    engine::Signal<float> OnHeal;

private:
    Core::IDeathController& _death;
    float _maxHp;
    float _hp;
    bool _isHelthable;
};

}  // namespace Health
