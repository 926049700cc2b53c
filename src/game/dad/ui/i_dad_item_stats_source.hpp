// What the statistics dialog needs of the stage parts' catalogue: the driving speed of a base and the lift force
// of a lifting engine. Nothing for kinds without such a value (or while no stage catalogue is bound).
#pragma once
#include <optional>

#include "game/dad/crane_part_type.hpp"

namespace DadUi {

class IDadItemStatsSource {
public:
    virtual ~IDadItemStatsSource() = default;
    virtual std::optional<float> Speed(Dad::CranePartType type) const = 0;
    virtual std::optional<float> LiftForce(Dad::CranePartType type) const = 0;
};

}  // namespace DadUi
