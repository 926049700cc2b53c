// Wheel sprays of sand and dust: every part of the crane rolling on the ground faster than a walk throws up a
// little spray of the ground's colour behind it, more the faster it goes.
#pragma once
#include <cstdint>
#include <map>
#include <vector>

#include "engine/physics/physics_receiver.hpp"
#include "engine/physics/physics_types.hpp"
#include "engine/scene/component.hpp"
#include "game/stage/stage_layout.hpp"

namespace engine {
class ParticleEmitter;
}

namespace Ground {

class CraneLink;

class GroundSprayView : public engine::Component, public engine::IPhysicsReceiver {
public:
    static constexpr float kMinSpeed = 1.0f;           // world units/s over the ground
    static constexpr float kParticlesPerUnit = 6.0f;   // per unit rolled, per touching part
    static constexpr int kMaxPerStep = 4;              // per touching part and fixed step

    GroundSprayView(Stage::GroundType type, CraneLink& crane) : _type(type), _crane(crane) {}

    engine::ParticleEmitter* Emitter() const { return _emitter; }
    int TouchingParts() const { return int(_touching.size()); }

    void OnCollisionEnter(const engine::Collision& c) override;
    void OnCollisionExit(const engine::Collision& c) override;

protected:
    void OnAwake() override;
    void FixedTick(float dt) override;

private:
    bool IsCranePart(const engine::Collider& c) const;

    Stage::GroundType _type;
    CraneLink& _crane;
    engine::ParticleEmitter* _emitter = nullptr;
    // By collider id: a part can go (a rope reset, a break) without an exit event. A part may touch through
    // several of this ground's colliders.
    std::map<uint64_t, int> _touching;
    std::map<uint64_t, float> _owed;  // fractions of a particle carried to the next step
    std::vector<engine::ContactInfo> _contacts;
};

}  // namespace Ground
