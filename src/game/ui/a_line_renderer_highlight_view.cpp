/*
 * Runs an endless colour tween on a line while its model reports a highlight, and puts the saved
 * colour back when the highlight ends. The model's signal drives it all: Construct subscribes, and
 * OnDestroy releases the subscription and kills the sequence.
 */
#include "game/ui/a_line_renderer_highlight_view.hpp"

#include "engine/render/line_renderer.hpp"
#include "engine/scene/entity.hpp"
#include "engine/scene/scene.hpp"
#include "game/config/config_model.hpp"
#include "game/ui/highlight_model.hpp"

namespace Ui {

void ALineRendererHighlightView::Construct(HighlightModel& model) {
    _onHighlight = model.OnHighlight.Subscribe([this](bool h) { HighlightModel_OnHighlight(h); });
}

void ALineRendererHighlightView::OnDestroy() {
    _onHighlight.Reset();
    _highlightSeq.Kill();
}

void ALineRendererHighlightView::StopAndRestore(engine::LineRenderer& line) {
    _highlightSeq.Kill();
    _highlightSeq = {};
    line.SetStartColor(_startColor);
    line.SetEndColor(_startColor);
}

void ALineRendererHighlightView::HighlightModel_OnHighlight(bool highlighted) {
    engine::LineRenderer* line = GetLineRenderer();
    if (!line) return;
    if (!highlighted) {
        if (_highlightSeq.IsActive()) StopAndRestore(*line);
        return;
    }
    // Highlighted again while blinking: start from the real colour, not from wherever the blink had got to.
    if (_highlightSeq.IsActive()) StopAndRestore(*line);
    _startColor = line->StartColor();
    auto& tweens = Owner().GetScene().GetTweens();
    // The callbacks hold the raw line pointer, so the line has to live as long as the sequence
    // runs.
    auto get = [line] { return line->StartColor(); };
    auto set = [line](engine::Color c) {
        line->SetStartColor(c);
        line->SetEndColor(c);
    };
    const float half = Config::ConfigModel::Highlight::HightlightBlinkTime * 0.5f;
    engine::TweenSequence seq = tweens.Sequence();
    seq.Append(tweens.To<engine::Color>(get, set, Config::ConfigModel::Highlight::HighlightColor, half));
    // The second half returns to the saved colour, so the loop restarts without a jump. With a
    // blink time of 1, the highlight colour is reached at 0.5 and the line's own at 1.
    seq.Append(tweens.To<engine::Color>(get, set, _startColor, half));
    seq.SetLoops(-1);
    seq.SetTarget(&Owner());
    _highlightSeq = seq;
}

}  // namespace Ui
