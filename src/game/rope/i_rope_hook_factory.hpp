// What dresses the hook a rope ends in once the rope is built: in a stage the hook learns to catch cargo.
// The rope builds the hook's body; whoever implements this adds the rest.
#pragma once

namespace Rope {

class RopeController;
class RopeHookView;

class IRopeHookFactory {
public:
    virtual ~IRopeHookFactory() = default;
    virtual void Create(RopeHookView& hook, RopeController& rope) = 0;
};

}  // namespace Rope
