// The catalogue of rope kinds: one template per RopeType; its order is the garage's rope list order.
#pragma once
#include <memory>
#include <vector>

#include "game/core/scriptable_repository.hpp"
#include "game/rope/rope_template.hpp"

namespace Rope {

class RopesStaticRepository : public Core::ScriptableRepository<RopeType, RopeTemplate> {
public:
    explicit RopesStaticRepository(std::vector<std::unique_ptr<RopeTemplate>> items)
        : ScriptableRepository("RopesStaticRepository", std::move(items)) {}

    bool IsEqual(RopeType type, const RopeTemplate& checkElement) const override {
        return checkElement.RopeType == type;
    }

    // The greatest strength of all kinds (the statistics slider's end).
    float MaxStrength() const {
        float best = 0;
        Go([&](RopeTemplate& t) { best = std::max(best, t.Strength); });
        return best;
    }
};

}  // namespace Rope
