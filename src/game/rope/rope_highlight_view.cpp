/*
 * Plays the blink as an endless tween of one number, _t, from 0 to 1 and back, which Apply turns
 * into a single colour between white and the highlight colour. The rope's tint is saved before the
 * first repaint and put back by Stop.
 */
#include "game/rope/rope_highlight_view.hpp"

#include "engine/scene/entity.hpp"
#include "engine/scene/scene.hpp"
#include "game/config/config_model.hpp"
#include "game/rope/rope_view.hpp"

namespace Rope {

RopeHighlightView::RopeHighlightView(RopeView& rope) : _rope(rope) {
    _onHighlight = _highlight.OnHighlight.Subscribe([this](bool h) { OnHighlight(h); });
}

void RopeHighlightView::OnDestroy() {
    _onHighlight.Reset();
    // The tween's setter captures this, so it must not run on after the component.
    _blink.Kill();
}

void RopeHighlightView::Apply(float t) {
    _t = t;
    const engine::Color c =
        engine::Color::Lerp({1, 1, 1, 1}, Config::ConfigModel::Highlight::HighlightColor, engine::Clamp01(t));
    _rope.SetColorGradient(engine::Gradient::Between(c, c));
}

void RopeHighlightView::Stop() {
    // Without a running blink _kept may still be the default gradient, which must not reach the
    // rope.
    if (!_blink.IsActive()) return;
    _blink.Kill();
    _blink = {};
    _rope.SetColorGradient(_kept);
}

void RopeHighlightView::OnHighlight(bool highlighted) {
    // Highlighted again while blinking: start from the rope's own colours, not from mid-blink.
    Stop();
    if (!highlighted) return;
    _kept = _rope.ColorTint();
    auto& tweens = Owner().GetScene().GetTweens();
    auto get = [this] { return _t; };
    auto set = [this](float t) { Apply(t); };
    const float half = Config::ConfigModel::Highlight::HightlightBlinkTime * 0.5f;
    engine::TweenSequence seq = tweens.Sequence();
    seq.Append(tweens.To<float>(get, set, 1.f, half));
    seq.Append(tweens.To<float>(get, set, 0.f, half));
    seq.SetLoops(-1);
    seq.SetTarget(&Owner());
    _blink = seq;
    Apply(0);
}

}  // namespace Rope
