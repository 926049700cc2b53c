// The catalogue of cargo kinds, looked up by CargoType.
#pragma once
#include <memory>
#include <vector>

#include "game/cargo/cargo_template.hpp"
#include "game/cargo/cargo_type.hpp"
#include "game/core/scriptable_repository.hpp"

namespace Cargo {

// Takes ownership of the cargo templates and hands them to the base repository, together with the
// test it needs: a template answers for a CargoType when its own Type field equals it.
class CargosStaticRepository : public Core::ScriptableRepository<CargoType, CargoTemplate> {
public:
    explicit CargosStaticRepository(std::vector<std::unique_ptr<CargoTemplate>> items)
        : ScriptableRepository("CargosStaticRepository", std::move(items)) {}

    bool IsEqual(CargoType type, const CargoTemplate& checkElement) const override { return checkElement.Type == type; }
};

}  // namespace Cargo
