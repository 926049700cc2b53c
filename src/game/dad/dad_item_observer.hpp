// The garage-wide hub of part events: the grid bookkeeping, contacts and the design store listen here.
#pragma once
#include "engine/core/signal.hpp"

namespace Dad {

class DadItemController;

class DadItemObserver {
public:
    void Create(DadItemController& part) { OnCreated(part); }
    void Die(DadItemController& part) { OnDie(part); }
    void CellPosChange(DadItemController& part) { OnCellPosChanged(part); }
    void SizeChange(DadItemController& part) { OnSizeChanged(part); }
    void AngleChange(DadItemController& part) { OnAngleChanged(part); }
    void Mirror(DadItemController& part) { OnMirrored(part); }
    void Place(DadItemController& part) { OnPlaced(part); }
    void Priced(DadItemController& part, float moneyDelta) { OnPriced(part, moneyDelta); }

    engine::Signal<DadItemController&> OnCreated;
    // Before the part leaves the repository.
    engine::Signal<DadItemController&> OnDie;
    engine::Signal<DadItemController&> OnCellPosChanged;
    engine::Signal<DadItemController&> OnSizeChanged;
    engine::Signal<DadItemController&> OnAngleChanged;
    engine::Signal<DadItemController&> OnMirrored;
    // A drag ended, or a stored part was re-created.
    engine::Signal<DadItemController&> OnPlaced;
    // The player's money changed by `moneyDelta` for this part (a buy or stretch is negative, a refund positive).
    engine::Signal<DadItemController&, float> OnPriced;
};

}  // namespace Dad
