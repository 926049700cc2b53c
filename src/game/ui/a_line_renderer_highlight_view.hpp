// Blinks a line (a rope or spring sketch) to the highlight colour and back while its model is highlighted.
#pragma once
#include "engine/core/math.hpp"
#include "engine/core/signal.hpp"
#include "engine/scene/component.hpp"
#include "engine/tween/tween_handle.hpp"

namespace engine {
class LineRenderer;
}

namespace Ui {

class HighlightModel;

class ALineRendererHighlightView : public engine::Component {
public:
    void Construct(HighlightModel& model);
    bool IsBlinking() const { return _highlightSeq.IsActive(); }
    void OnDestroy() override;

protected:
    // The line to blink; may be null while the sketch has none.
    virtual engine::LineRenderer* GetLineRenderer() = 0;

private:
    void HighlightModel_OnHighlight(bool highlighted);
    void StopAndRestore(engine::LineRenderer& line);

    engine::TweenHandle _highlightSeq;
    engine::Color _startColor{1, 1, 1, 1};
    engine::Subscription _onHighlight;
};

}  // namespace Ui
