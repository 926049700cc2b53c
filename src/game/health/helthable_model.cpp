#include "game/health/helthable_model.hpp"

#include <algorithm>
#include <cmath>

namespace Health {

HelthableModel::HelthableModel(float maxHp, Core::IDeathController& death)
    : _death(death), _maxHp(std::isfinite(maxHp) && maxHp > 0 ? maxHp : 0), _hp(_maxHp), _isHelthable(_maxHp > 0) {}

void HelthableModel::Hit(float damage) {
    // A negative or broken damage would heal or poison the value; knocks only ever take health away.
    if (!_isHelthable || _death.IsDead() || !std::isfinite(damage) || damage < 0) return;
    _hp = std::max(_hp - damage, 0.f);
    OnHpChanged(_hp);
    OnHit(damage);
    if (_hp <= 0) _death.Die(Core::DeathReason::Natural);
}

void HelthableModel::Heal(float heal) {
    if (!_isHelthable || _death.IsDead() || !std::isfinite(heal) || heal < 0) return;
    _hp = std::min(_maxHp, _hp + heal);
    OnHpChanged(_hp);
    OnHeal(heal);
}

}  // namespace Health
