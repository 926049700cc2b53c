// One per scene: tells who wants to know (the stage's tutorial) that a rope broke.
#pragma once
#include "engine/core/signal.hpp"

namespace Rope {

class RopeController;

class RopeObserver {
public:
    void BreakOut(RopeController& rope) { OnBreakOut(rope); }
    engine::Signal<RopeController&> OnBreakOut;
};

}  // namespace Rope
