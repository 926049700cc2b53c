// A slider used as a display with a fill text: a percentage ("12%") or the plain value; new values glide in.
// It lives no longer than its slider (both belong to the same panel).
#pragma once
#include <memory>
#include <string>

#include "engine/core/signal.hpp"
#include "engine/tween/tween_handle.hpp"

namespace engine {
class UiSlider;
class Tweens;
}  // namespace engine

namespace Ui {

class FillSliderView {
public:
    static constexpr float kValueTweenTime = 1.f;

    // `tweens` runs the value glide (the scene's runner when null). With `hasFillTxt` the slider shows the text.
    FillSliderView(engine::UiSlider& slider, bool hasFillTxt = true, bool usePerc = true,
                   engine::Tweens* tweens = nullptr);
    ~FillSliderView();
    FillSliderView(const FillSliderView&) = delete;
    FillSliderView& operator=(const FillSliderView&) = delete;

    // Glides the slider's value to `value` over a second.
    void SetValue(float value);
    void SetMaxValue(float max);
    void SetWholeNumbers(bool whole);
    void SetIsInt(bool isInt) { SetWholeNumbers(isInt); }

    // The text the slider shows for `value`: value × 100 rounded half to even and "%", or the value itself.
    std::string FillText(float value) const;
    const std::string& ShownText() const { return _shown; }
    engine::UiSlider& Slider() { return _slider; }

private:
    engine::Tweens& Runner() const;
    engine::UiSlider& _slider;
    bool _usePerc;
    engine::Tweens* _tweens;
    engine::TweenHandle _valueTween;
    std::string _shown;
    engine::Subscription _onChanged;
};

}  // namespace Ui
