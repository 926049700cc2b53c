// Whether placed parts may react to the pointer now: not while it is over the interface, and not while a rope
// or spring creator has taken the taps over.
#pragma once

namespace Dad {

class IDadItemInteractionGate {
public:
    virtual ~IDadItemInteractionGate() = default;
    virtual bool CanInteract() const = 0;
};

}  // namespace Dad
