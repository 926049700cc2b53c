// The flying label of a knock's price loss: "-0.45" rising over the cargo and fading, then gone.
#pragma once
#include <string>

#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"

namespace engine {
class Scene;
}

namespace Cargo {

class CargoPriceDecreaseLabel : public engine::Component {
public:
    static constexpr float kRise = 1.2f;
    static constexpr float kLifeTime = 1.4f;

    // "-" followed by the loss with two decimals.
    static std::string TextOf(float loss);
    static CargoPriceDecreaseLabel& Show(engine::Scene& scene, engine::Vec3 at, float loss);

    explicit CargoPriceDecreaseLabel(engine::Vec3 at) : _at(at) {}
    void OnStart() override;

private:
    engine::Vec3 _at;
};

}  // namespace Cargo
