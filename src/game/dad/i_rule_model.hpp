// A placement rule: may the part lie with its lower-left cell at `cellPos` with `size`.
#pragma once
#include "engine/core/math.hpp"
#include "game/core/availability_type.hpp"
#include "game/core/i_model.hpp"

namespace Dad {

class IRuleModel : public Core::IModel {
public:
    virtual Core::AvailabilityType CheckAvailability(engine::Vec2Int cellPos, engine::Vec2Int size) const = 0;
};

}  // namespace Dad
