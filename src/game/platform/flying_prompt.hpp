// A short text rising from a point of the stage and fading: the price a platform paid, "Saved!" at a checkpoint.
#pragma once
#include <string>

#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"

namespace engine {
class Scene;
}

namespace Platform {

class FlyingPrompt : public engine::Component {
public:
    static constexpr float kRise = 1.2f;
    static constexpr float kLifeTime = 1.6f;

    static FlyingPrompt& Show(engine::Scene& scene, engine::Vec3 at, std::string text, engine::Color color);

    explicit FlyingPrompt(engine::Vec3 at) : _at(at) {}
    void OnStart() override;

private:
    engine::Vec3 _at;
};

}  // namespace Platform
