#include "game/hook/hook_lift_model.hpp"

namespace Hook {

void HookLiftModel::PickUpCargo(Cargo::CargoObject& cargo) {
    _cargos.push_back(&cargo);
    OnPickUpCargo(cargo);
}

void HookLiftModel::DropCargo() {
    if (_cargos.empty()) return;
    // Forgotten first: a hook dropping may end a cargo whose death asks this engine to drop again.
    _cargos.clear();
    OnDropCargo();
}

}  // namespace Hook
