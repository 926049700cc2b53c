// The welding effect a contact asks for when the player's edit makes it.
#pragma once
#include <memory>

#include "engine/core/math.hpp"
#include "game/contact/contact_desc.hpp"

namespace Contact {

class IWeldingEffect {
public:
    virtual ~IWeldingEffect() = default;
    // Ends emission and lets the effect go at once; harmless when it has already finished.
    virtual void Stop() = 0;
    virtual bool IsRunning() const = 0;
};

class IContactWeldingEffects {
public:
    virtual ~IContactWeldingEffects() = default;
    // `start` is the marker's place; for an Edge surface the sparks run from `start` to `end`.
    virtual std::unique_ptr<IWeldingEffect> Weld(engine::Vec3 start, engine::Vec3 end, ContactSurfaceType surface) = 0;
};

}  // namespace Contact
