// A lifting engine as its hooks see it: the hooks report what they pick up, and when the engine lets go (the
// player's drop, a rope reset or break, the cargo's death) every hook of the engine drops what it holds.
// The crane's engine owns one (or derives from it) and hands it to its ropes as their `CraneLiftModel`.
#pragma once
#include <memory>
#include <vector>

#include "engine/core/signal.hpp"
#include "game/rope/i_rope_lift_model.hpp"

namespace Cargo {
class CargoObject;
}

namespace Hook {

class HookLiftModel : public Rope::IRopeLiftModel {
public:
    void PickUpCargo(Cargo::CargoObject& cargo);
    // Raises OnDropCargo (the hooks drop on it) when anything is held; otherwise nothing happens.
    void DropCargo() override;
    bool HaveCargo() const { return !_cargos.empty(); }
    int CargosCnt() const { return int(_cargos.size()); }
    const std::vector<Cargo::CargoObject*>& Cargos() const { return _cargos; }
    // Expires with the model: a hook outliving its engine (as a scene is torn down) stops calling it.
    std::weak_ptr<int> Alive() const { return _alive; }

    engine::Signal<Cargo::CargoObject&> OnPickUpCargo;
    engine::Signal<> OnDropCargo;

private:
    std::vector<Cargo::CargoObject*> _cargos;
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

}  // namespace Hook
