// The catalogue of wheel kinds: one template per kind a base can stand on.
#pragma once
#include <memory>
#include <vector>

#include "game/core/scriptable_repository.hpp"
#include "game/crawler/wheel_template.hpp"

namespace Crawler {

class WheelsStaticRepository : public Core::ScriptableRepository<WheelType, WheelTemplate> {
public:
    explicit WheelsStaticRepository(std::vector<std::unique_ptr<WheelTemplate>> items)
        : ScriptableRepository("WheelsStaticRepository", std::move(items)) {}

    bool IsEqual(WheelType type, const WheelTemplate& checkElement) const override {
        return checkElement.WheelType == type;
    }
};

}  // namespace Crawler
