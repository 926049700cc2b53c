/*
 * Prices a piece from its size, base price and health, and announces size changes to whoever
 * subscribed.
 */
#include "game/cargo/cargo_model.hpp"

#include <cmath>

#include "engine/core/log.hpp"

namespace Cargo {

float CargoModel::PriceOf(float size, int initialPrice, float hp, float maxHp) {
    // Size 2, base price 100 and 30 of 40 health give 2 * 100 * 0.75 = 150.
    const float fraction = maxHp > 0 ? hp / maxHp : 1.f;
    return size * float(initialPrice) * fraction;
}

float CargoModel::LossOf(float size, int initialPrice, float damage, float maxHp) {
    return maxHp > 0 ? size * float(initialPrice) * (damage / maxHp) : 0.f;
}

void CargoModel::SetSize(float size) {
    if (!std::isfinite(size) || size <= 0) {
        engine::Log::Warning("Cargo {}: size {} must be a positive number; kept {}", ToString(_origin.Type), size,
                             _size);
        return;
    }
    // Stored before the signals are raised, because Price() reads _size.
    _size = size;
    OnSizeChange(size);
    OnPriceChanged(Price());
}

float CargoModel::Price() const { return PriceOf(_size, _origin.InitialPrice, _health.Hp(), _health.MaxHp()); }

}  // namespace Cargo
