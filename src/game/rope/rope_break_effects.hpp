// What a breaking rope shows and sounds like: a burst of wood sparks where each loose piece begins, thrown
// across the rope, and one knock at the middle of the old rope.
#pragma once
#include <filesystem>
#include <memory>

#include "engine/core/math.hpp"

namespace engine {
class AudioClip;
class AudioSystem;
class Entity;
class Scene;
struct ParticleEmitterSettings;
}  // namespace engine

namespace Rope {

class IRopeBreakEffects {
public:
    virtual ~IRopeBreakEffects() = default;
    // `force`: where the sparks fly and how hard (its length; about 100 for a break).
    virtual void Sparks(engine::Vec2 at, engine::Vec2 force) = 0;
    virtual void Knock(engine::Vec2 at) = 0;
};

class RopeBreakEffects : public IRopeBreakEffects {
public:
    static constexpr int kSortingOrder = 70;  // over the rope
    static constexpr const char* kSound = "sounds/WoodHit_1.wav";

    // `audio` may be null (no sound); the clip is read from the assets when there is one, else it is silent.
    RopeBreakEffects(engine::Scene& scene, engine::AudioSystem* audio, std::shared_ptr<engine::AudioClip> knock);
    void Sparks(engine::Vec2 at, engine::Vec2 force) override;
    void Knock(engine::Vec2 at) override;

    // The burst's look for a throw along `force`.
    static engine::ParticleEmitterSettings WoodSparks(engine::Vec2 force);
    // WoodHit_1 from the assets folder, or a short silent clip of that name when it has none.
    static std::shared_ptr<engine::AudioClip> LoadKnock(const std::filesystem::path& assetsDir);

private:
    engine::Scene& _scene;
    engine::AudioSystem* _audio;
    std::shared_ptr<engine::AudioClip> _knock;
};

}  // namespace Rope
