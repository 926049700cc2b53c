/*
 * Blinks an image's tint in a repeating two-tween loop; InitColors must come before
 * SetHighlighted, as both colours start white and stopping restores the stored one.
 */
#include "game/ui/img_highlight_view.hpp"

#include "engine/tween/tweens.hpp"
#include "engine/ui/ui_image.hpp"
#include "game/config/config_model.hpp"

namespace Ui {

void ImgHighlightView::InitColors(engine::Color toColor) {
    if (_img) _initColor = _img->Tint;
    _toColor = toColor;
}

void ImgHighlightView::SetHighlighted(bool highlighted) {
    if (!_img) return;
    if (!highlighted) {
        // A stop with no blink running leaves the tint alone, so a colour set elsewhere is not
        // overwritten.
        if (!_highlightSeq.IsActive()) return;
        _highlightSeq.Kill();
        _highlightSeq = {};
        _img->Tint = _initColor;
        return;
    }
    _highlightSeq.Kill();
    engine::Tweens& runner = _tweens ? *_tweens : engine::Tweens::Current();
    engine::UiImage* img = _img;
    const float half = Config::ConfigModel::Highlight::HightlightBlinkTimeHalf;
    auto get = [img] { return img->Tint; };
    auto set = [img](engine::Color c) { img->Tint = c; };
    engine::TweenSequence seq = runner.Sequence();
    seq.Append(runner.To<engine::Color>(get, set, _toColor, half));
    // Ending on the stored colour makes one blink last two halves.
    seq.Append(runner.To<engine::Color>(get, set, _initColor, half));
    seq.SetLoops(-1);
    _highlightSeq = seq;
}

}  // namespace Ui
