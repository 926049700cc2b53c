// The garage's hub of part settings panels: a panel opening tells the others to close.
#pragma once
#include "engine/core/signal.hpp"

namespace Dad {
class DadItemController;
}

namespace DadUi {

class DadItemSettingsUiObserver {
public:
    void Show(Dad::DadItemController& part) { OnShow(part); }
    void Hide(Dad::DadItemController& part) { OnHide(part); }

    engine::Signal<Dad::DadItemController&> OnShow;
    engine::Signal<Dad::DadItemController&> OnHide;
};

}  // namespace DadUi
