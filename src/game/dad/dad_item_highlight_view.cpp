/*
 * Turns the highlight signal into endless colour tweens, one sequence per sprite. The sprites'
 * colours are recorded at the first signal, and both the tweens and Stop return to them. Each
 * signal first stops the running blink, so sequences do not pile up.
 */
#include "game/dad/dad_item_highlight_view.hpp"

#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/entity.hpp"
#include "engine/scene/scene.hpp"
#include "game/config/config_model.hpp"
#include "game/dad/dad_item_view.hpp"
#include "game/ui/highlight_model.hpp"

namespace Dad {

void DadItemHighlightView::Construct(Ui::HighlightModel& highlight) {
    _onHighlight = highlight.OnHighlight.Subscribe([this](bool h) { HighlightModel_OnHighlight(h); });
}

void DadItemHighlightView::OnDestroy() {
    // The tweens write through raw sprite pointers, so they are killed with the view; unlike Stop,
    // this puts no colours back.
    _onHighlight.Reset();
    for (auto& seq : _highlightSeqs) seq.Kill();
    _highlightSeqs.clear();
}

bool DadItemHighlightView::IsBlinking() const {
    for (const auto& seq : _highlightSeqs)
        if (seq.IsActive()) return true;
    return false;
}

void DadItemHighlightView::Stop() {
    for (auto& seq : _highlightSeqs) seq.Kill();
    _highlightSeqs.clear();
    const auto& sprites = _view.AllSprites();
    // Bounded by both lists, so a sprite without a recorded colour is left as it is.
    for (size_t i = 0; i < sprites.size() && i < _originColors.size(); ++i) sprites[i]->SetColor(_originColors[i]);
}

void DadItemHighlightView::HighlightModel_OnHighlight(bool highlighted) {
    const auto& sprites = _view.AllSprites();
    // Recorded once, before a tween has touched the sprites; recording at a later signal could
    // store a mid-blink colour.
    if (_originColors.empty())
        for (auto* sr : sprites) _originColors.push_back(sr->GetColor());
    // Switched on again while blinking: start from the sprites' own colours, not from mid-blink.
    Stop();
    if (!highlighted) return;

    auto& tweens = Owner().GetScene().GetTweens();
    // Half the time goes to the highlight colour and half back: a blink time of 1 would give 0.5
    // each way.
    const float half = Config::ConfigModel::Highlight::HightlightBlinkTime * 0.5f;
    for (size_t i = 0; i < sprites.size(); ++i) {
        engine::SpriteRenderer* sr = sprites[i];
        auto get = [sr] { return sr->GetColor(); };
        auto set = [sr](engine::Color c) { sr->SetColor(c); };
        engine::TweenSequence seq = tweens.Sequence();
        seq.Append(tweens.To<engine::Color>(get, set, Config::ConfigModel::Highlight::HighlightColor, half));
        seq.Append(tweens.To<engine::Color>(get, set, _originColors[i], half));
        // Repeats without end, until Stop or OnDestroy kills the sequence.
        seq.SetLoops(-1);
        seq.SetTarget(&Owner());
        _highlightSeqs.push_back(seq);
    }
}

}  // namespace Dad
