// The state of one piece of cargo: its kind, size factor, whether a hook holds it, and its price, which falls
// with its health.
#pragma once
#include "engine/core/signal.hpp"
#include "game/cargo/cargo_template.hpp"
#include "game/health/helthable_model.hpp"

namespace engine {
class Entity;
}

namespace Cargo {

class CargoModel {
public:
    CargoModel(const CargoTemplate& origin, Health::HelthableModel& health) : _origin(origin), _health(health) {}

    // size × base price × health fraction; the health fraction is 1 for cargo without health.
    static float PriceOf(float size, int initialPrice, float hp, float maxHp);
    // The part of the price a hit of `damage` takes away.
    static float LossOf(float size, int initialPrice, float damage, float maxHp);

    const CargoTemplate& Origin() const { return _origin; }
    CargoType Type() const { return _origin.Type; }
    bool IsFinalStageCargo() const { return _origin.IsFinalStageCargo; }
    Health::HelthableModel& Health() const { return _health; }

    float Size() const { return _size; }
    // Raises OnSizeChange and OnPriceChanged; a size that is not a positive finite number is ignored.
    void SetSize(float size);
    float Price() const;

    bool IsPickedUp() const { return _isPickedUp; }
    void SetPickedUp(bool pickedUp) { _isPickedUp = pickedUp; }

    engine::Signal<float> OnSizeChange;
    engine::Signal<float> OnPriceChanged;
    engine::Signal<> OnPickUp;
    engine::Signal<> OnDrop;
    // The delivery platform's object.
    engine::Signal<engine::Entity&> OnHandled;

private:
    const CargoTemplate& _origin;
    Health::HelthableModel& _health;
    float _size = 1;
    bool _isPickedUp = false;
};

}  // namespace Cargo
