// The catalogue of part kinds: one template per CranePartType, in designer order.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/core/scriptable_repository.hpp"
#include "game/dad/crane_part_type.hpp"
#include "game/dad/dad_item_template.hpp"

namespace Dad {

class DadItemsStaticRepository : public Core::ScriptableRepository<CranePartType, DadItemTemplate> {
public:
    explicit DadItemsStaticRepository(std::vector<std::unique_ptr<DadItemTemplate>> items)
        : ScriptableRepository("DadItemsStaticRepository", std::move(items)) {}

    bool IsEqual(CranePartType type, const DadItemTemplate& checkElement) const override {
        return checkElement.CranePartType == type;
    }

    // f(template) for every template of that category, in catalogue order.
    template <typename F>
    void GoCategory(CranePartCategory category, F&& f) const {
        Go([&](DadItemTemplate& t) {
            if (t.CranePartCategory == category) f(t);
        });
    }
};

}  // namespace Dad
