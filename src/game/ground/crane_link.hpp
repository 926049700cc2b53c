// The stage's crane as the grounds, switches and hills see it: built after them, so they learn of it here.
#pragma once
#include "engine/core/signal.hpp"

namespace Crane {
class CraneController;
}

namespace Ground {

class CraneLink {
public:
    Crane::CraneController* Crane() const { return _crane; }
    void SetCrane(Crane::CraneController& crane) {
        _crane = &crane;
        OnCrane(crane);
    }
    engine::Signal<Crane::CraneController&> OnCrane;

private:
    Crane::CraneController* _crane = nullptr;
};

}  // namespace Ground
