// Blinks a UI image between its own colour and a highlight colour while highlighted.
#pragma once
#include "engine/core/math.hpp"
#include "engine/tween/tween_handle.hpp"

namespace engine {
class UiImage;
class Tweens;
}  // namespace engine

namespace Ui {

class ImgHighlightView {
public:
    // `tweens` runs the blink (the scene's runner when null). It lives no longer than its image.
    explicit ImgHighlightView(engine::UiImage* img, engine::Tweens* tweens = nullptr) : _img(img), _tweens(tweens) {}
    ~ImgHighlightView() { _highlightSeq.Kill(); }
    ImgHighlightView(const ImgHighlightView&) = delete;
    ImgHighlightView& operator=(const ImgHighlightView&) = delete;

    // Remembers the image's present colour as the one to come back to, and `toColor` as the blink colour.
    void InitColors(engine::Color toColor);
    void SetHighlighted(bool highlighted);
    bool IsBlinking() const { return _highlightSeq.IsActive(); }

private:
    engine::UiImage* _img;
    engine::Tweens* _tweens;
    engine::Color _initColor{1, 1, 1, 1};
    engine::Color _toColor{1, 1, 1, 1};
    engine::TweenHandle _highlightSeq;
};

}  // namespace Ui
