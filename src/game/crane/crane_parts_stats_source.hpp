// The garage statistics dialog's "Speed" and "LiftForce" rows, read from the stage part catalogue.
#pragma once
#include <optional>

#include "game/crane/crane_parts_catalogue.hpp"
#include "game/dad/ui/i_dad_item_stats_source.hpp"

namespace engine {
class Container;
}

namespace Crane {

class CranePartsStatsSource : public DadUi::IDadItemStatsSource {
public:
    explicit CranePartsStatsSource(const CranePartsStaticRepository& stage) : _stage(stage) {}
    // A base's speed over flat ground in km/h: the wheel motor's speed alone would rank a small fast wheel
    // above a large slower one that covers more ground.
    std::optional<float> Speed(Dad::CranePartType type) const override;
    // A lifting engine's drum speed at full input, degrees per second.
    std::optional<float> LiftForce(Dad::CranePartType type) const override;

    // Binds the stage catalogue (when missing) and this source for the garage's dialog.
    static void Install(engine::Container& c);

private:
    const CranePartsStaticRepository& _stage;
};

}  // namespace Crane
