// Dresses the hook of every rope a scene's rope factory builds: each hook gets its HookView; a hook of a whole
// stage rope also catches cargo (HookPickUpController on the hook's body, which takes its trigger events).
#pragma once
#include "game/rope/i_rope_hook_factory.hpp"

namespace Rope {
class RopesFactory;
}

namespace Hook {

class ICargoCrane;

class HooksFactory : public Rope::IRopeHookFactory {
public:
    // `ropes` builds the slings.
    explicit HooksFactory(Rope::RopesFactory& ropes) : _ropes(ropes) {}
    // The crane slung cargo joins; null: none. Set once the crane is built.
    void SetCrane(ICargoCrane* crane) { _crane = crane; }

    void Create(Rope::RopeHookView& hook, Rope::RopeController& rope) override;

private:
    Rope::RopesFactory& _ropes;
    ICargoCrane* _crane = nullptr;
};

}  // namespace Hook
