// Whether something is highlighted (a part the tutorial or a creator points at); views blink while it is.
#pragma once
#include "engine/core/signal.hpp"
#include "game/core/i_model.hpp"

namespace Ui {

class HighlightModel : public Core::IModel {
public:
    bool IsHighlighted() const { return _isHighlighted; }
    void SetHighlighted(bool highlighted) {
        _isHighlighted = highlighted;
        OnHighlight(highlighted);
    }
    engine::Signal<bool> OnHighlight;

private:
    bool _isHighlighted = false;
};

}  // namespace Ui
