// The creators' part of the garage's composition. The rope and spring creators bind themselves as
// ICreatorController in their own installers; this one binds the gate every placed part asks before reacting to
// the pointer.
#pragma once

namespace engine {
class Container;
}

namespace Creator {

struct CreatorManufactureInstaller {
    // CreatorInteractionsItemController as Dad::IDadItemInteractionGate (single), unless a gate is bound already.
    // Run it before Dad::DadManufactureInstaller, which otherwise binds a gate that knows only the interface.
    static void Install(engine::Container& c);
};

}  // namespace Creator
