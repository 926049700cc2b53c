// Blinks a rope's line to the highlight colour and back while the rope is highlighted (its settings popup is
// open, or the tutorial points at it), over the kind's own colours, and gives the line its colours back after.
#pragma once
#include "engine/core/signal.hpp"
#include "engine/render/gradient.hpp"
#include "engine/scene/component.hpp"
#include "engine/tween/tween_handle.hpp"
#include "game/ui/highlight_model.hpp"

namespace Rope {

class RopeView;

class RopeHighlightView : public engine::Component {
public:
    explicit RopeHighlightView(RopeView& rope);

    Ui::HighlightModel& Highlight() { return _highlight; }
    bool IsBlinking() const { return _blink.IsActive(); }

protected:
    void OnDestroy() override;

private:
    void OnHighlight(bool highlighted);
    void Stop();
    void Apply(float t);

    RopeView& _rope;
    Ui::HighlightModel _highlight;
    engine::Subscription _onHighlight;
    engine::TweenHandle _blink;
    engine::Gradient _kept;  // the tint from before the highlight
    float _t = 0;
};

}  // namespace Rope
