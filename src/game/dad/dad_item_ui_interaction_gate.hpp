// The garage's gate for part taps until a creator takes taps over: parts react unless the pointer is over the
// interface.
#pragma once
#include "game/dad/i_dad_item_interaction_gate.hpp"

namespace Dad {

class DadItemUiInteractionGate : public IDadItemInteractionGate {
public:
    bool CanInteract() const override;
};

}  // namespace Dad
