// The catalogue of spring kinds: one template per SpringType; its order is the garage's spring list order.
#pragma once
#include <algorithm>
#include <memory>
#include <vector>

#include "game/core/scriptable_repository.hpp"
#include "game/spring/spring_template.hpp"

namespace Spring {

class SpringsStaticRepository : public Core::ScriptableRepository<SpringType, SpringTemplate> {
public:
    explicit SpringsStaticRepository(std::vector<std::unique_ptr<SpringTemplate>> items)
        : ScriptableRepository("SpringsStaticRepository", std::move(items)) {}

    bool IsEqual(SpringType type, const SpringTemplate& checkElement) const override {
        return checkElement.SpringType == type;
    }

    // The greatest strength and frequency of all kinds (the statistics sliders' ends).
    float MaxStrength() const {
        float best = 0;
        Go([&](SpringTemplate& t) { best = std::max(best, t.Strength); });
        return best;
    }
    float MaxFrequency() const {
        float best = 0;
        Go([&](SpringTemplate& t) { best = std::max(best, t.Frequency); });
        return best;
    }
};

}  // namespace Spring
