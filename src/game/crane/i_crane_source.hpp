// Where the scene's crane can be found by what was set up before it: the stage's grounds, for instance.
#pragma once
#include "engine/core/signal.hpp"

namespace Crane {

class CraneController;

class ICraneSource {
public:
    virtual ~ICraneSource() = default;
    // The crane once built; null before (and in a scene that builds none).
    virtual CraneController* BuiltCrane() const = 0;
    engine::Signal<CraneController&> OnCraneBuilt;
};

}  // namespace Crane
