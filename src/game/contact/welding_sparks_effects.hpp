// The garage's welding effect: a short burst of sparks from the engine's particle emitter at a new join, spread
// along the edge for an edge weld. Each burst is its own object, gone when its last spark is.
#pragma once
#include "game/contact/i_contact_welding_effects.hpp"

namespace engine {
class Entity;
struct ParticleEmitterSettings;
}  // namespace engine

namespace Contact {

class WeldingSparksEffects : public IContactWeldingEffects {
public:
    static constexpr int kSortingOrder = 70;  // over the parts and their markers

    // Bursts are made under `parent`.
    explicit WeldingSparksEffects(engine::Entity& parent) : _parent(parent) {}
    std::unique_ptr<IWeldingEffect> Weld(engine::Vec3 start, engine::Vec3 end, ContactSurfaceType surface) override;

    // The burst's look for a weld of that length (0 for a point).
    static engine::ParticleEmitterSettings Sparks(float length);

private:
    engine::Entity& _parent;
};

}  // namespace Contact
